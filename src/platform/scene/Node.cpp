/*
 * Maintains the tree of nodes and their placement in it. Only local position, rotation and scale
 * are stored as the truth; the world matrix is a cache that moves mark stale and localToWorld
 * rebuilds on demand from the parent's. Changes to the tree first settle the links and the
 * placement, and only then announce themselves, since callbacks may change the tree again. A
 * parent's child list and the child's parent pointer must be changed together.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <limits>

#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {
namespace {

// Gives 0 where a parent is scaled to nothing on an axis, instead of an infinite or undefined
// scale.
float Ratio(float value, float divisor) {
    return divisor == 0 ? 0 : value / divisor;
}

}  // namespace

Ref<Node> Node::GetChild(int index) const {
    return m_children[CheckIndex(index, m_children.size())];
}

std::string Node::path() const {
    std::string path = name();
    for (const Node* above = m_parent.get(); above; above = above->m_parent.get()) path = above->name() + "/" + path;
    return path;
}

// With "Arm/Hand" it looks for a child "Arm" and then searches there for "Hand". If that fails,
// the next sibling called "Arm" is tried. A path without a slash is compared whole.
Ref<Node> Node::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (const Ref<Node>& child : m_children) {
        if (child->name() != path.substr(0, slash)) continue;
        if (slash == path.npos) return child;
        if (Ref<Node> found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A node counts as a child of itself, which also makes CheckCanMoveUnder refuse a move under
// itself.
bool Node::IsChildOf(const Node& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsChildOf(ancestor));
}

void Node::SetParent(Ref<Node> parent, bool keepWorldPlacement) {
    if (parent.get() == m_parent.get() || sceneObject()->isDying()) return;
    // Throws before anything has changed, so a refused move leaves the tree intact.
    if (parent) CheckCanMoveUnder(*parent);

    // Read while the old parent is still linked, because these values depend on it.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    // A strong reference, so that the former parent can still be told at the end.
    const Ref<Node> former = m_parent;
    Unlink();
    if (parent) {
        m_parent = parent;
        parent->m_children.emplace_back(this);
    }
    MarkMoved();
    FitToParent();

    if (keepWorldPlacement) {
        const Vector3 above = m_parent ? m_parent->lossyScale() : Vector3::one();
        set_position(worldPosition);
        set_rotation(worldRotation);
        // The local scale is what remains after the new parent's: a world scale of 3 under a
        // parent scale of 2 gives 1.5.
        set_localScale({Ratio(worldScale.x, above.x), Ratio(worldScale.y, above.y), Ratio(worldScale.z, above.z)});
    }

    // The new ancestors may turn the object on or off. That is settled before the announcements,
    // which reach only active objects.
    if (sceneObject()) sceneObject()->RefreshActivation();
    AnnounceNewPlace();
    if (former) former->AnnounceNewChildren();
    if (parent) parent->AnnounceNewChildren();
}

void Node::CheckCanMoveUnder(const Node& parent) const {
    // Adds the levels of the moved subtree to those from the new parent up to its root. A node
    // with one child, moved under a child of a root, gives 2 + 2 = 4.
    int depth = Height();
    for (const Node* above = &parent; above; above = above->m_parent.get()) ++depth;

    const char* obstacle = nullptr;
    // Later checks overwrite earlier ones, so the last that applies gives the message.
    if (depth > kMaxDepth) obstacle = "lies too deep";
    if (parent.IsChildOf(*this)) obstacle = "is below it";
    if (parent.sceneObject()->isDying()) obstacle = "is being destroyed";
    if (obstacle)
        throw InvalidOperationError(Format("{0} cannot move under {1}, which {2}.", name(), parent.name(), obstacle));
}

// Counts levels including this one, so a node without children has height 1.
int Node::Height() const {
    int below = 0;
    for (const Ref<Node>& child : m_children) below = std::max(below, child->Height());
    return below + 1;
}

void Node::Unlink() {
    // The index is looked up through m_parent, so the pointer is cleared only after the erase.
    if (m_parent) m_parent->m_children.erase(m_parent->m_children.begin() + GetSiblingIndex());
    m_parent = nullptr;
}

int Node::GetSiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    const auto from = siblings.begin() + GetSiblingIndex();
    // Out-of-range indices are clamped to the ends, which SetAsLastSibling relies on.
    const auto to = siblings.begin() + std::clamp(index, 0, m_parent->childCount() - 1);
    if (from == to) return;
    if (from < to) {
        // Shifts the nodes in between by one place. In A B C D, moving A to index 2 gives B C A D;
        // the other branch does the same towards the front.
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    AnnounceNewPlace();
    // The parent is checked again, because a callback just before may have detached this node.
    if (m_parent) m_parent->AnnounceNewChildren();
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

void Node::AnnounceNewPlace() {
    if (!sceneObject() || !sceneObject()->activeInHierarchy()) return;
    sceneObject()->Announce(&Component::OnParentChanged);
    // Goes by index and reads the size each time, since a callback may add or remove children and
    // would invalidate an iterator. An inactive child ends the walk for its own branch.
    for (std::size_t index = 0; index < m_children.size(); ++index) {
        if (Node* child = m_children[index].get()) child->AnnounceNewPlace();
    }
}

void Node::AnnounceNewChildren() {
    sceneObject()->Announce(&Component::OnChildrenChanged);
}

// Puts this node in the place of the other one: same slot among the siblings, same children, same
// local placement. The slot is replaced first, because finding it needs the other node's parent
// pointer.
void Node::Succeed(Node& other) {
    if (other.m_parent) other.m_parent->m_children[other.GetSiblingIndex()] = this;
    m_parent = std::exchange(other.m_parent, {});
    m_children = std::exchange(other.m_children, {});
    for (const Ref<Node>& child : m_children) {
        child->m_parent = this;
        child->MarkMoved();
    }
    m_localRotation = other.m_localRotation;
    m_localScale = other.m_localScale;
    // Carrying the count on keeps it from starting again for those who compare versions.
    m_worldVersion = other.m_worldVersion;
    set_localPosition(other.m_localPosition);
}

void Node::set_localPosition(Vector3 position) {
    // Setting an equal value marks nothing, so the cached matrices of the subtree stay valid.
    if (std::exchange(m_localPosition, position) != position) MarkMoved();
}

void Node::set_localRotation(Quaternion rotation) {
    if (std::exchange(m_localRotation, rotation) != rotation) MarkMoved();
}

void Node::set_localScale(Vector3 scale) {
    if (std::exchange(m_localScale, scale) != scale) MarkMoved();
}

void Node::set_rotation(Quaternion rotation) {
    // Takes the parent's rotation off from the left, so that the parent's rotation times the local
    // one gives the requested world rotation.
    set_localRotation(m_parent ? Quaternion::Inverse(m_parent->rotation()) * rotation : rotation);
}

Vector3 Node::lossyScale() const {
    // Multiplies the scales axis by axis up to the root and leaves rotation out of account.
    return m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

Vector3 Node::ParentedPosition() const {
    // Needs a parent, as does the setter below; neither checks for one.
    return m_parent->TransformPoint(m_localPosition);
}

void Node::SetParentedPosition(Vector3 position) {
    set_localPosition(m_parent->InverseTransformPoint(position));
}

void Node::MarkSubtreeMoved() {
    m_worldIsStale = true;
    for (const Ref<Node>& child : m_children) child->MarkMoved();
}

const Matrix4x4& Node::localToWorld() const {
    if (m_worldIsStale) {
        m_world = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        // Asking the parent refreshes every stale ancestor first, so this matrix never builds on
        // an outdated one.
        if (m_parent) m_world = m_parent->localToWorld() * m_world;
        m_worldIsStale = false;
        ++m_worldVersion;
    }
    return m_world;
}

std::uint32_t Node::worldVersion() const {
    // Brings the matrix up to date first, so that a pending move is counted. Several moves between
    // two reads raise the version by one.
    localToWorld();
    return m_worldVersion;
}

void Node::Describe(TypeBuilder<Node>& type) {
    type.Base<Component>();
    type.Property("localPosition", &Node::localPosition, &Node::set_localPosition);
    type.Property("localRotation", &Node::localRotation, &Node::set_localRotation);
    type.Property("localScale", &Node::localScale, &Node::set_localScale);
    type.Property("localEulerAngles", &Node::localEulerAngles, &Node::set_localEulerAngles).Transient();
    type.Property("position", &Node::position, &Node::set_position).Transient();
    // The setter behind this writes the local rotation, so the world value has no storage of its
    // own.
    type.Property("rotation", &Node::rotation, &Node::set_rotation).Transient();
    type.Property("eulerAngles", &Node::eulerAngles, &Node::set_eulerAngles).Transient();
    type.Method("SetParent", &Node::SetParent).Defaults(true);
    type.Property("lossyScale", &Node::lossyScale)
        .Property("parent", &Node::parent)
        .Property("childCount", &Node::childCount)
        .Method("GetChild", &Node::GetChild)
        .Method("Find", &Node::Find)
        .Method("IsChildOf", &Node::IsChildOf)
        .Method("GetSiblingIndex", &Node::GetSiblingIndex)
        .Method("SetSiblingIndex", &Node::SetSiblingIndex)
        .Method("SetAsFirstSibling", &Node::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Node::SetAsLastSibling)
        .Method("TransformPoint", &Node::TransformPoint)
        .Method("InverseTransformPoint", &Node::InverseTransformPoint);
}

}  // namespace Zarn::Platform
