#pragma once

#include "platform/motion/animator/AnimationSet.h"
#include "platform/scene/Component.h"

namespace Zarn::Platform {

struct AnimatorStateInfo {
    std::string name;          ///< Empty when nothing has been played.
    float normalizedTime = 0;  ///< 1 after one run; it goes on rising, whether or not the state loops.
    float length = 0;
    bool loop = false;
};

/// Plays one state of an `AnimationSet` at a time, on game time. There is one layer, 0. A track whose node or
/// component is missing is skipped. Main thread only.
class Animator : public Component {
public:
    Ref<AnimationSet> animations;
    float speed = 1;

    /// Raises `KeyNotFoundError` for a state that does not exist.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    /// Advances by hand, and shows the pose even for a step of 0.
    void Update(float seconds);
    AnimatorStateInfo GetStateInfo(int layer = 0) const;

    static void Describe(TypeBuilder<Animator>& type);

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    void ShowPose();

    std::string m_stateName;
    std::shared_ptr<const AnimationSet::State> m_state;
    double m_normalizedTime = 0;
};

}  // namespace Zarn::Platform
