/*
 * Turns JSON into a tree of objects in two passes. The first walks down the tree, creates objects
 * and components and notes which JSON belongs to which; the second fills in the fields, with paths
 * that start at the object's own node. The notes point into the JSON, which must therefore outlive
 * the builder. If either pass fails, the half-built tree is destroyed.
 */
#include "platform/assets/Templates.h"

#include <algorithm>
#include <array>

#include "platform/base/text/Format.h"

namespace Zarn::Platform {
namespace {

/// Every other key of a node names a component.
constexpr std::array<std::string_view, 5> kNodeKeys{"name", "active", "layer", "tag", "children"};

// A node "c" below "b" below the root "a" gives "a/b/c".
std::string PathOf(const Node& node) {
    return (node.parent() ? PathOf(*node.parent()) + "/" : "") + node.name();
}

/// Makes every node and component first and sets the fields afterwards, so that a reference may point forwards.
class TreeBuilder {
public:
    void Shape(SceneObject& object, const Json& json) {
        std::span<const Json> children;
        Locating(object, {}, [&] {
            // The name comes first, so that a mistake in a later key is reported under it.
            if (const Json* name = json.Find("name")) object.set_name(name->AsString());
            if (const Json* active = json.Find("active")) object.SetActive(active->AsBool());
            if (const Json* layer = json.Find("layer")) object.set_layer(AssetReader().Read<int>(*layer));
            if (const Json* tag = json.Find("tag")) object.set_tag(tag->AsString());
            if (const Json* list = json.Find("children")) children = list->elements();
            for (const auto& [key, fields] : json.members()) {
                if (std::ranges::find(kNodeKeys, key) == kNodeKeys.end()) Add(object, key, fields);
            }
        });
        // Outside `Locating`, so that a mistake in a child is wrapped once, with the child's path,
        // and not again by each of its ancestors.
        for (const Json& child : children) Shape(*SceneObject::Create({}, object.node()), child);
    }

    void FillFields(const AssetReader& reader) const {
        for (const Unfilled& each : m_unfilled) {
            // The node is looked up only now, when every component has been added and it can no
            // longer be replaced.
            const Value target = each.component ? each.component : Ref<Component>(each.object->node());
            Locating(*each.object, " " + target.type()->name(),
                     [&] { reader.At(each.object->node()).Fill(target, *each.fields); });
        }
    }

private:
    struct Unfilled {
        SceneObject* object;
        Ref<Component> component;  ///< Empty for the node, which a later component may yet replace.
        const Json* fields;
    };

    void Add(SceneObject& object, const std::string& typeName, const Json& fields) {
        const Type* type = TypeRegistry::Find(typeName);
        if (!type) throw JsonError(Format("Unknown component \"{0}\".", typeName));
        // An entry for the node type adds no component; only its fields are noted.
        m_unfilled.push_back({&object, type == &TypeOf<Node>() ? nullptr : object.AddComponent(*type), &fields});
    }

    // Turns an `Error` of any kind into a `JsonError` that starts with the node's path in quotes,
    // followed by `part`. Other exceptions pass through unchanged.
    template <class F>
    static void Locating(const SceneObject& object, const std::string& part, F work) {
        try {
            work();
        } catch (const Error& error) {
            throw JsonError(Format("\"{0}\"{1}: {2}", PathOf(*object.node()), part, error.what()));
        }
    }

    std::vector<Unfilled> m_unfilled;
};

}  // namespace

Ref<SceneObject> Templates::Build(const Json& json, const AssetReader& reader) {
    Ref<SceneObject> root = SceneObject::CreateTemplate({});
    try {
        TreeBuilder builder;
        builder.Shape(*root, json);
        builder.FillFields(reader);
    } catch (const std::exception&) {
        Object::DestroyImmediate(root);
        // Passes on the same exception, with its own type.
        throw;
    }
    return root;
}

}  // namespace Zarn::Platform
