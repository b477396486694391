#pragma once

#include "platform/base/maths/Matrix4x4.h"
#include "platform/motion/skeleton/SkeletonData.h"

namespace Zarn::Platform {

struct Geometry;

/// One rig's present pose. Main thread only.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const Rig> rig);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    /// `clip` is one of the rig's.
    void Apply(const SkeletonClip& clip, float time);

    /// In the space of the skeleton's node. Raises `KeyNotFoundError`.
    Vector2 GetBonePosition(const std::string& bone);
    /// Adds a quad for each slot that shows a sprite.
    void Draw(Geometry& geometry);

    static void Describe(TypeBuilder<Skeleton>& type);

private:
    void PlaceBones();

    std::shared_ptr<const Rig> m_rig;
    std::vector<BonePose> m_bones;
    std::vector<Matrix4x4> m_boneToNode;
    std::vector<SlotPose> m_slots;
};

}  // namespace Zarn::Platform
