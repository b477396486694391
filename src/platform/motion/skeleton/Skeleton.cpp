/*
 * Keeps the local pose of a rig's bones and slots and turns it into sprite quads. The setup
 * methods and `Apply` write only local values; the bone matrices are out of date until
 * `PlaceBones` runs, which is why `GetBonePosition` and `Draw` both call it first.
 */
#include "platform/motion/skeleton/Skeleton.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/world/SpriteRenderer.h"

namespace Zarn::Platform {

// The vectors take their sizes from the rig here and keep them; the setup methods write in place
// and rely on that. `m_boneToNode` reads the size of `m_bones`, which must stay declared before
// it.
Skeleton::Skeleton(std::shared_ptr<const Rig> rig)
    : m_rig(std::move(rig)), m_bones(m_rig->bones.size()), m_boneToNode(m_bones.size()), m_slots(m_rig->slots.size()) {
    SetToSetupPose();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    std::ranges::transform(m_rig->bones, m_bones.begin(), &Rig::Bone::setup);
}

void Skeleton::SetSlotsToSetupPose() {
    std::ranges::transform(m_rig->slots, m_slots.begin(), &Rig::Slot::setup);
}

// Values are overwritten, not blended, so when several clips are applied in turn the last one with
// a curve for a part decides it.
void Skeleton::Apply(const SkeletonClip& clip, float time) {
    for (const SkeletonClip::BoneTrack& track : clip.bones) {
        BonePose& bone = m_bones[track.bone];
        if (!track.position.empty()) bone.position = track.position.At(time);
        if (!track.rotation.empty()) bone.rotation = track.rotation.At(time);
        if (!track.scale.empty()) bone.scale = track.scale.At(time);
    }
    for (const SkeletonClip::SlotTrack& track : clip.slots) {
        SlotPose& slot = m_slots[track.slot];
        if (!track.color.empty()) slot.color = track.color.At(time);
        // Two images cannot be mixed, so the blend function returns its first argument and the
        // sprite switches in steps.
        if (!track.sprite.empty())
            slot.sprite = track.sprite.At(time, [](const auto& last, const auto&, float) { return last; });
    }
}

// One forward pass is enough because a parent has a lower index than its children, so its matrix
// is ready. A root at (2, 0) with scale 2 puts an unrotated child at (1, 0) at (4, 0).
void Skeleton::PlaceBones() {
    for (std::size_t index = 0; index < m_bones.size(); ++index) {
        const BonePose& bone = m_bones[index];
        const Matrix4x4 local = Matrix4x4::TRS(Vector3::From(bone.position), Quaternion::Euler({0, 0, bone.rotation}),
                                               Vector3::From(bone.scale, 1));
        const std::optional<std::size_t> parent = m_rig->bones[index].parent;
        m_boneToNode[index] = parent ? m_boneToNode[*parent] * local : local;
    }
}

Vector2 Skeleton::GetBonePosition(const std::string& bone) {
    const auto found = std::ranges::find(m_rig->bones, bone, &Rig::Bone::name);
    if (found == m_rig->bones.end()) throw KeyNotFoundError("The skeleton has no bone " + bone + ".");
    PlaceBones();
    // The zero vector is the bone's own origin, which the matrix carries into the node's space.
    return m_boneToNode[found - m_rig->bones.begin()].MultiplyAffine({}).xy();
}

void Skeleton::Draw(Geometry& geometry) {
    PlaceBones();
    for (std::size_t index = 0; index < m_slots.size(); ++index) {
        const SlotPose& slot = m_slots[index];
        if (!slot.sprite) continue;
        // Marks where this sprite's vertices begin, so that only they are moved by its bone. The
        // span is taken after the append, which may reallocate the vector.
        const std::size_t first = geometry.vertices.size();
        AppendSprite(geometry.vertices, *slot.sprite, slot.color);
        for (Vertex& vertex : std::span(geometry.vertices).subspan(first))
            vertex.position = m_boneToNode[m_rig->slots[index].bone].MultiplyAffine(vertex.position);
        geometry.EndRun(slot.sprite->texture);
    }
}

void Skeleton::Describe(TypeBuilder<Skeleton>& type) {
    type.Method("SetToSetupPose", &Skeleton::SetToSetupPose)
        .Method("SetBonesToSetupPose", &Skeleton::SetBonesToSetupPose)
        .Method("SetSlotsToSetupPose", &Skeleton::SetSlotsToSetupPose)
        .Method("GetBonePosition", &Skeleton::GetBonePosition);
}

}  // namespace Zarn::Platform
