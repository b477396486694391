#pragma once

#include <string_view>
#include <vector>

#include "platform/base/maths/Matrix4x4.h"
#include "platform/scene/Component.h"

namespace Zarn::Platform {

/// A scene object's place in the tree and in space. Every scene object has exactly one.
class Node : public Component {
public:
    /// Walks of the tree are recursive, so its depth has a limit.
    static constexpr int kMaxDepth = 512;

    const Ref<Node>& parent() const { return m_parent; }
    /// Copy the list before a walk that may change the tree.
    const std::vector<Ref<Node>>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    Ref<Node> GetChild(int index) const;
    /// The first node at a path of child names separated by "/", active or not.
    Ref<Node> Find(std::string_view path) const;
    /// The names from its root down to it, separated by "/": for messages.
    std::string path() const;
    /// A node counts as its own child.
    bool IsChildOf(const Node& ancestor) const;

    /// Becomes the last child of `parent`, or a root. Without `keepWorldPlacement` the local values stay.
    void SetParent(Ref<Node> parent, bool keepWorldPlacement = true);
    int GetSiblingIndex() const;
    /// An index outside the list means its nearer end.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 localPosition() const { return m_localPosition; }
    virtual void set_localPosition(Vector3 position);
    Quaternion localRotation() const { return m_localRotation; }
    void set_localRotation(Quaternion rotation);
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void set_localEulerAngles(Vector3 degrees) { set_localRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return m_localScale; }
    void set_localScale(Vector3 scale);

    // A root's own values are its world values; that case, which moves most often, is inlined.
    Vector3 position() const { return m_parent ? ParentedPosition() : m_localPosition; }
    void set_position(Vector3 position) { m_parent ? SetParentedPosition(position) : set_localPosition(position); }
    Quaternion rotation() const { return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation; }
    void set_rotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 degrees) { set_rotation(Quaternion::Euler(degrees)); }
    /// The product of the scales up the tree; exact unless a rotation lies between uneven scales.
    Vector3 lossyScale() const;

    const Matrix4x4& localToWorld() const;
    /// Changes whenever `localToWorld` does, so that what is derived from it can be kept.
    std::uint32_t worldVersion() const;
    Vector3 TransformPoint(Vector3 local) const { return localToWorld().MultiplyAffine(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return localToWorld().inverse().MultiplyAffine(world); }

    static void Describe(TypeBuilder<Node>& type);

protected:
    /// The parent is another, or its rectangle is.
    virtual void FitToParent() {}

private:
    friend class RectNode;
    friend class SceneObject;

    void CheckCanMoveUnder(const Node& parent) const;
    int Height() const;
    void Unlink();
    Vector3 ParentedPosition() const;
    void SetParentedPosition(Vector3 position);
    void MarkMoved() {
        if (!m_worldIsStale) MarkSubtreeMoved();
    }
    void MarkSubtreeMoved();
    void AnnounceNewPlace();
    void AnnounceNewChildren();
    /// Takes the other's place in the tree and in space.
    void Succeed(Node& other);

    // What a move reads and writes lies together.
    Ref<Node> m_parent;
    Vector3 m_localPosition;
    mutable bool m_worldIsStale = true;  ///< When set, it is set in the whole subtree too.
    std::vector<Ref<Node>> m_children;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one();
    mutable std::uint32_t m_worldVersion = 0;
    mutable Matrix4x4 m_world;
};

}  // namespace Zarn::Platform
