/*
 * Builds scene objects, keeps their component lists and active flags, and takes whole subtrees
 * apart. The node stands first in `m_components` and is also held in `m_node`; walks of the tree
 * go from node to node and reach each scene object through its node. Whatever changes an object's
 * activity here ends in `RefreshActivation`, which settles the flags of the subtree before
 * components follow them in `SyncState`. Callbacks may change the lists being walked, which is why
 * several loops use copies or positions.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

bool IsOfType(const Ref<Component>& component, const Type& type) {
    return component && Value(component).type()->IsA(type);
}

void CollectComponents(const SceneObject& object, bool includeInactive, std::vector<Ref<Component>>& found) {
    found.insert(found.end(), object.components().begin(), object.components().end());
    for (const Ref<Node>& child : object.node()->children()) {
        // Tests the child's own switch and not `activeInHierarchy`, so the search also works
        // inside a template, where nothing is active in the hierarchy. A child that is switched
        // off is left out with all that is below it; the object the search starts from is always
        // included.
        if (includeInactive || child->sceneObject()->activeSelf())
            CollectComponents(*child->sceneObject(), includeInactive, found);
    }
}

}  // namespace

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Node>& parent) {
    Ref<SceneObject> object = CreateTemplate(std::move(name));
    object->EnterScene(parent);
    return object;
}

Ref<SceneObject> SceneObject::CreateTemplate(std::string name) {
    Ref<SceneObject> object = Make<SceneObject>();
    object->set_name(std::move(name));
    object->InstallNode(Make<Node>());
    return object;
}

Ref<SceneObject> SceneObject::Find(std::string_view name) {
    // `FindAll` sorts by id, so among several active objects of that name the oldest is found.
    for (const Ref<SceneObject>& object : FindAll<SceneObject>()) {
        if (object->activeInHierarchy() && object->name() == name) return object;
    }
    return nullptr;
}

void SceneObject::EnterScene(const Ref<Node>& parent) {
    // The parent comes first, so that activation is worked out from the final place in the tree.
    // `false` keeps the local placement, which then counts relative to the new parent.
    if (parent) m_node->SetParent(parent, false);
    m_isTemplate = false;
    RefreshActivation();
}

void SceneObject::LeaveScene() {
    // Set before the node leaves its parent: an object that was inactive only because of that
    // parent would otherwise count as active once it is a root.
    m_isTemplate = true;
    m_node->SetParent(nullptr, false);
    RefreshActivation();
}

void SceneObject::InstallNode(Ref<Node> node) {
    // Slot 0 belongs to the node. A new object gets the slot here; one that changes its node has
    // it overwritten.
    if (m_components.empty()) m_components.emplace_back();
    m_components.front() = node;
    node->m_object = this;
    // Each component holds its own `Ref` to the node, so all of them must be redirected, the new
    // node included.
    for (const Ref<Component>& component : m_components) component->m_node = node;
    m_node = std::move(node);
}

// Swaps a plain node for a `RectNode`. The new node takes over the place in the tree and is
// installed before the old one is retired, so the object and its components are not left with a
// dead node. `Ref`s to the old node held elsewhere turn false.
Ref<RectNode> SceneObject::RequireRectNode() {
    if (Ref<RectNode> present = m_node.As<RectNode>()) return present;

    Node& plain = *m_node;
    Ref<RectNode> rect = Make<RectNode>();
    rect->Succeed(plain);
    InstallNode(rect);
    // The steps of `DestroyImmediate` by hand, because that method refuses nodes.
    plain.MarkDying();
    plain.TearDown();
    plain.Retire();
    // The children have a parent rectangle to follow from now on. The walk uses a copy, as fitting
    // may run callbacks that change the list.
    for (const Ref<Node>& child : std::vector(rect->children())) {
        if (child) child->FitToParent();
    }
    return rect;
}

void SceneObject::SetActive(bool active) {
    m_activeSelf = active;
    RefreshActivation();
}

// All flags change before any callback runs, so a parent's `OnCreate` already sees its children as active.
void SceneObject::RefreshActivation() {
    std::vector<Ref<Component>> affected;
    SpreadActivation(affected);
    for (const Ref<Component>& component : affected) {
        // An earlier component's callback may have destroyed this one, which its `Ref` then shows.
        if (component) component->SyncState();
    }
}

void SceneObject::SpreadActivation(std::vector<Ref<Component>>& affected) {
    if (!m_node) return;
    const Ref<Node>& parent = m_node->parent();
    const bool active =
        m_activeSelf && !m_isTemplate && !isDying() && (!parent || parent->sceneObject()->m_activeInHierarchy);
    // The new flag is stored before the walk goes down, because the children read it. If it is
    // unchanged, theirs are right already and the walk ends: switching on a parent whose child is
    // itself switched off changes the parent, stops at the child and leaves everything below it
    // alone.
    if (std::exchange(m_activeInHierarchy, active) == active) return;

    // Starts at 1 to pass by the node.
    affected.insert(affected.end(), m_components.begin() + 1, m_components.end());
    for (const Ref<Node>& child : m_node->children()) child->sceneObject()->SpreadActivation(affected);
}

void SceneObject::set_layer(int layer) {
    m_layer = static_cast<int>(CheckIndex(layer, kLayerCount));
}

Ref<Component> SceneObject::AddComponent(const Type& type) {
    // A `RectNode` replaces the node instead of joining the list; other kinds of node are refused.
    if (&type == &TypeOf<RectNode>()) return RequireRectNode();
    if (!type.IsA(TypeOf<Component>()) || !type.shape().makeTracked)
        throw ArgumentError(type.name() + " is not a component that can be added.");
    return Attach(std::unique_ptr<Component>(static_cast<Component*>(type.shape().makeTracked().release())));
}

// The checks come before `Adopt`, so a refused component is freed with its `unique_ptr` and never
// enters the store.
Ref<Component> SceneObject::Attach(std::unique_ptr<Component> component) {
    if (dynamic_cast<Node*>(component.get())) throw ArgumentError(name() + " has a node already.");
    if (isDying()) throw InvalidOperationError(name() + " is being destroyed and takes no more components.");

    // Has to come before the links below, since it may replace `m_node`.
    if (component->NeedsRectNode()) RequireRectNode();
    component->m_object = this;
    component->m_node = m_node;
    // A `Ref` of its own and not a reference into the list: `SyncState` may run callbacks that add
    // components and so move the list's storage.
    Ref<Component> added = m_components.emplace_back(static_cast<Component*>(&Adopt(std::move(component))));
    added->SyncState();
    return added;
}

void SceneObject::Detach(Component& component) {
    std::erase(m_components, &component);
}

Ref<Component> SceneObject::GetComponent(const Type& type) const {
    // The first match in list order wins. With the node in slot 0, asking for `Component` itself
    // yields the node.
    const auto found =
        std::ranges::find_if(m_components, [&](const auto& component) { return IsOfType(component, type); });
    return found == m_components.end() ? nullptr : *found;
}

std::vector<Ref<Component>> SceneObject::ComponentsOfSubtree(bool includeInactive) const {
    std::vector<Ref<Component>> found;
    CollectComponents(*this, includeInactive, found);
    return found;
}

void SceneObject::Announce(void (Component::*callback)()) {
    // The size is read anew at each step, so a component that a callback adds is reached too, if
    // it is running.
    for (std::size_t index = 0; index < m_components.size(); ++index) {
        Component* component = m_components[index].get();
        if (component && component->m_isRunning) component->Send(callback);
    }
}

bool SceneObject::SendMessage(std::string_view method, const Values& arguments) {
    bool received = false;
    for (const Ref<Component>& component : std::vector(m_components)) {
        // Checked for each component, because a handler before it may have destroyed it or
        // deactivated the object.
        if (!component || !m_activeInHierarchy) continue;
        const Value receiver = component;
        std::span<const Value> given = arguments;
        // A component with no method for these arguments is tried again with none: sending "Hit"
        // with 5 calls `Hit(5)` where that exists, and otherwise `Hit()`. The result tells that a
        // handler was found, not that its call succeeded.
        if (!receiver.type()->FindMethod(method, given)) given = {};
        if (const Method* handler = receiver.type()->FindMethod(method, given)) {
            received = true;
            Guarded([&] { handler->Invoke(receiver, given); }, LogKind::Exception);
        }
    }
    return received;
}

// The whole subtree is disabled, then gets `OnDestroyed`, and only then goes: until the last callback has run, every
// object and node in it can still be reached.
void SceneObject::TearDown() {
    std::vector<SceneObject*> subtree;
    CollectDying(subtree);
    // Every object collected is marked as dying by now, which makes `SpreadActivation` switch off
    // whatever in the subtree was still active.
    RefreshActivation();

    // Plain pointers last to the end of this method, since retired objects keep their memory until
    // the store frees them.
    std::vector<Component*> components;
    for (SceneObject* object : subtree) {
        for (const Ref<Component>& component : std::vector(object->m_components)) {
            // One that is dying already is in its own destruction and must not get `OnDestroyed`
            // twice.
            if (!component || component->isDying()) continue;
            components.push_back(component.get());
            component->MarkDying();
            // The rest have stopped with the activation above, which passes by the node; enabled, it takes steps too.
            component->SyncState();
            component->StopAllRoutines();
            if (component->m_isCreated) component->Send(&Component::OnDestroyed);
        }
    }

    // Fetched before the node is unlinked, so that the parent can still be told at the end. Only
    // the top node is unlinked; those below it go together with it.
    const Ref<Node> parent = m_node->parent();
    m_node->Unlink();
    for (Component* component : components) component->Retire();
    for (SceneObject* object : subtree) object->Retire();
    if (parent) parent->AnnounceNewChildren();
}

void SceneObject::CollectDying(std::vector<SceneObject*>& subtree) {
    MarkDying();
    // An object is listed before its children, so `OnDestroyed` reaches a parent's components
    // before those of its children.
    subtree.push_back(this);
    for (const Ref<Node>& child : m_node->children()) {
        // One that is dying already is in the middle of its own destruction, further up the stack.
        if (!child->sceneObject()->isDying()) child->sceneObject()->CollectDying(subtree);
    }
}

void SceneObject::Describe(TypeBuilder<SceneObject>& type) {
    type.Base<Object>()
        .Property("layer", &SceneObject::layer, &SceneObject::set_layer)
        .Property("tag", &SceneObject::tag, &SceneObject::set_tag)
        .Property("node", &SceneObject::node)
        .Property("activeSelf", &SceneObject::activeSelf)
        .Property("activeInHierarchy", &SceneObject::activeInHierarchy)
        .Method("SetActive", &SceneObject::SetActive)
        .Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes)
        .StaticMethod("Find", &SceneObject::Find);
    type.Factory(&SceneObject::Create).Defaults("SceneObject", nullptr);
    type.Method("SendMessage", &SceneObject::SendMessage).Variadic();
    type.Method("AddComponent", [](SceneObject& self, const Type& wanted) { return self.AddComponent(wanted); });
    type.Method("GetComponent", [](SceneObject& self, const Type& wanted) { return self.GetComponent(wanted); });

    // Despite the method's name, the object's own components are searched too, and come first in
    // the result.
    const auto inChildren = [](SceneObject& self, const Type& wanted, bool includeInactive) {
        std::vector<Ref<Component>> found = self.ComponentsOfSubtree(includeInactive);
        std::erase_if(found, [&](const auto& component) { return !IsOfType(component, wanted); });
        return found;
    };
    type.Method("GetComponentsInChildren", inChildren).Defaults(false);
}

}  // namespace Zarn::Platform
