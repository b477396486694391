#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/Value.h"
#include "platform/scene/RectNode.h"

namespace Zarn::Platform {

/// A named thing in the scene: a node and the components on it. Main thread only.
class SceneObject : public Object {
public:
    static constexpr int kLayerCount = 32;

    /// An active object with a plain node, at its parent's origin.
    static Ref<SceneObject> Create(std::string name, const Ref<Node>& parent = {});
    /// The root of a tree that lies outside the scene: nothing in it is ever active, whatever its flags say. It is
    /// there to be instantiated, or to enter the scene once it is complete.
    static Ref<SceneObject> CreateTemplate(std::string name);
    /// The oldest active object of that name.
    static Ref<SceneObject> Find(std::string_view name);

    bool isTemplate() const { return m_isTemplate; }
    /// Makes a template part of the scene, below `parent` if there is one.
    void EnterScene(const Ref<Node>& parent = {});
    /// Makes the object the root of a template.
    void LeaveScene();
    /// A root that is marked so survives the loading of another scene.
    void KeepAcrossScenes() { m_isKept = true; }
    bool isKeptAcrossScenes() const { return m_isKept; }

    const Ref<Node>& node() const { return m_node; }
    /// The node as a rectangle node. A plain one is replaced by one, and `Ref`s to it turn false.
    Ref<RectNode> RequireRectNode();

    bool activeSelf() const { return m_activeSelf; }
    /// Active itself and below none but active parents.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    int layer() const { return m_layer; }
    void set_layer(int layer);
    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag) { m_tag = std::move(tag); }

    /// The node first, then the others in the order of their adding.
    const std::vector<Ref<Component>>& components() const { return m_components; }
    /// On an active object the component has had `OnCreate` and `OnEnabled` when this returns.
    template <class T>
    Ref<T> AddComponent() {
        return Attach(std::make_unique<T>()).template As<T>();
    }
    Ref<Component> AddComponent(const Type& type);
    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> present = GetComponent<T>();
        return present ? present : AddComponent<T>();
    }

    template <class T>
    Ref<T> GetComponent() const {
        for (const Ref<Component>& component : m_components) {
            if (Ref<T> found = component.As<T>()) return found;
        }
        return nullptr;
    }
    Ref<Component> GetComponent(const Type& type) const;

    /// Of this object and those below it, depth first.
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        for (const Ref<Component>& component : ComponentsOfSubtree(includeInactive)) {
            if (Ref<T> one = component.As<T>()) found.push_back(std::move(one));
        }
        return found;
    }
    /// Of this object or the nearest above it, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const Node* at = m_node.get(); at; at = at->parent().get()) {
            if (Ref<T> found = at->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    /// Calls the described method of that name on each component that has one which takes `arguments`, or none at
    /// all. An inactive object receives nothing. True when anyone did.
    bool SendMessage(std::string_view method, const Values& arguments = {});

    static void Describe(TypeBuilder<SceneObject>& type);

protected:
    void TearDown() override;

private:
    friend class Component;
    friend class Node;
    friend class RectNode;

    Ref<Component> Attach(std::unique_ptr<Component> component);
    void Detach(Component& component);
    void InstallNode(Ref<Node> node);
    std::vector<Ref<Component>> ComponentsOfSubtree(bool includeInactive) const;
    void Announce(void (Component::*callback)());
    void RefreshActivation();
    void SpreadActivation(std::vector<Ref<Component>>& affected);
    void CollectDying(std::vector<SceneObject*>& subtree);

    Ref<Node> m_node;
    std::vector<Ref<Component>> m_components;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_isTemplate = true;
    bool m_isKept = false;
};

template <class T>
Ref<T> Component::GetComponent() const {
    return m_object->GetComponent<T>();
}

}  // namespace Zarn::Platform
