/*
 * Finds components, nodes and scene objects by a child path, and sets a layer or tag on one object
 * or its whole subtree. FindSceneObject calls FindTransform, which calls FindComponent, so the
 * three share the breadth-first walk in Search. The registered versions first turn a script value
 * into a Start through StartOf.
 */
#include <algorithm>

#include "core/tools/Tools.h"
#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

/// Unlike `Node::Find`, it tries only the first child of each name.
Ref<Node> WalkFirstMatches(Ref<Node> node, std::string_view path) {
    for (const std::string_view piece : Strings::Split(path, '/')) {
        const auto& children = node->children();
        const auto child = std::ranges::find_if(children, [&](const Ref<Node>& each) { return each->name() == piece; });
        // There is no way back to a later sibling of the same name: with two children "A" of which
        // the second alone holds "B", the path "A/B" gives null.
        if (child == children.end()) return nullptr;
        node = *child;
    }
    return node;
}

// Changes a parent before its children. The flag matters for the root alone; the recursion passes
// true, so it reaches every depth.
void ForSubtree(const Node& root, bool withChildren, const auto& change) {
    change(*root.sceneObject());
    if (!withChildren) return;
    for (const Ref<Node>& child : root.children()) ForSubtree(*child, true, change);
}

/// Script code gives a scene object or a component.
Tools::Start StartOf(const Value& from) {
    // A scene object is tried first, and whatever is not one is then asked for as a component.
    if (SceneObject* object = from.TryGet<SceneObject>()) return Ref(object);
    return &from.Get<Component>();
}

}  // namespace

// Tries the path from the start node, then from its descendants level by level, until a try
// settles the result. `pick` turns the node at the end of the path into the wanted component, and
// may give null to say that it has none.
Ref<Component> Tools::Search(Node& start, std::string_view childPath,
                             const Callback<Ref<Component>(const Node&)>& pick) {
    std::vector<Node*> queue{&start};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        // Bound to the node itself and not to the queue's slot, because the push_back below may
        // move the slots.
        Node& node = *queue[next];
        const bool isActive = node.sceneObject()->activeInHierarchy();
        if (const Ref<Node> hit = isActive ? node.Find(childPath) : WalkFirstMatches(&node, childPath)) {
            Ref<Component> component = pick(*hit);
            // Under an active node the first hit is final, even if it lacks the component. Under
            // an inactive one a hit without it lets the search go on to the children.
            if (component || isActive) return component;
        }
        // Children are queued from last to first, so among siblings the last one is tried first.
        for (auto child = node.children().rbegin(); child != node.children().rend(); ++child)
            queue.push_back(child->get());
    }
    return nullptr;
}

Ref<Component> Tools::FindComponent(const Type& type, Start from, std::string_view childPath) {
    return Search(from.node, childPath, [&](const Node& node) { return node.sceneObject()->GetComponent(type); });
}

Ref<Node> Tools::FindTransform(Start from, std::string_view childPath) {
    return FindComponent<Node>(from, childPath);
}

Ref<SceneObject> Tools::FindSceneObject(Start from, std::string_view childPath) {
    // A path that leads nowhere gives a null node, which is passed on as a null scene object.
    const Ref<Node> node = FindTransform(from, childPath);
    return node ? node->sceneObject() : nullptr;
}

void Tools::SetLayer(Start root, int layer, bool changeChildren) {
    ForSubtree(root.node, changeChildren, [&](SceneObject& object) { object.set_layer(layer); });
}

void Tools::SetTag(Start root, const std::string& tag, bool changeChildren) {
    ForSubtree(root.node, changeChildren, [&](SceneObject& object) { object.set_tag(tag); });
}

void Tools::DescribeLookup(TypeBuilder<Tools>& type) {
    using Path = std::string_view;
    type.StaticMethod("FindComponent", [](const Type& wanted, const Value& from, Path path) {
        return FindComponent(wanted, StartOf(from), path);
    });
    type.StaticMethod("FindTransform", [](const Value& from, Path path) { return FindTransform(StartOf(from), path); });
    type.StaticMethod("FindSceneObject",
                      [](const Value& from, Path path) { return FindSceneObject(StartOf(from), path); });
    type.StaticMethod("SetLayer", [](const Value& root, int layer, bool deep) { SetLayer(StartOf(root), layer, deep); })
        .Defaults(true);
    type.StaticMethod("SetTag",
                      [](const Value& root, const std::string& tag, bool deep) { SetTag(StartOf(root), tag, deep); })
        .Defaults(true);
}

}  // namespace Zarn
