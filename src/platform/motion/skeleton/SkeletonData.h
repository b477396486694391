#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/motion/Curve.h"

namespace Zarn::Platform {

class AssetReader;

struct BonePose {
    Vector2 position;  ///< In the parent bone's space.
    float rotation = 0;
    Vector2 scale{1, 1};
};

struct SlotPose {
    Ref<Sprite> sprite;
    Color color = Color::white();
};

/// A named moment of an animation.
struct AnimationEvent {
    std::string name;
    float time = 0;
};

/// How one animation moves a skeleton. An empty curve leaves its part of the pose alone.
struct SkeletonClip {
    struct BoneTrack {
        std::size_t bone = 0;
        Curve<Vector2> position;
        Curve<float> rotation;
        Curve<Vector2> scale;
    };

    struct SlotTrack {
        std::size_t slot = 0;
        Curve<Ref<Sprite>> sprite;
        Curve<Color> color;
    };

    std::string name;
    float duration = 0;
    std::vector<BoneTrack> bones;
    std::vector<SlotTrack> slots;
    std::vector<AnimationEvent> events;  ///< By rising time.
};

/// Bones, the images on them and their animations. It never changes, so that its users can share it.
struct Rig {
    struct Bone {
        std::string name;
        std::optional<std::size_t> parent;  ///< Always an earlier bone.
        BonePose setup;
    };

    struct Slot {
        std::string name;
        std::size_t bone = 0;
        SlotPose setup;
    };

    std::vector<Bone> bones;
    std::vector<Slot> slots;  ///< From back to front.
    std::map<std::string, SkeletonClip> clips;
};

/// A rig as an asset, a "NAME.skeleton.json" file; see docs/effects.md.
class SkeletonData : public Object {
public:
    explicit SkeletonData(Rig rig) : m_rig(std::make_shared<Rig>(std::move(rig))) {}

    /// Raises `JsonError`.
    static Ref<SkeletonData> FromJson(const Json& json, const AssetReader& reader);

    const std::shared_ptr<const Rig>& rig() const { return m_rig; }

    static void Describe(TypeBuilder<SkeletonData>& type);

private:
    std::shared_ptr<const Rig> m_rig;
};

}  // namespace Zarn::Platform
