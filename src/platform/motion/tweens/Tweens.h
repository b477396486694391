#pragma once

#include <vector>

#include "platform/base/maths/Color.h"
#include "platform/motion/tweens/Tween.h"
#include "platform/scene/RectNode.h"

namespace Zarn::Platform {

/// Makes tweens. Each runs from the value that it finds to `end`, in `seconds`. Main thread only.
class Tweens {
public:
    /// For `float`, `Color`, `Vector2`, `Vector3` and the signed and unsigned integers of 32 and 64 bits.
    template <class T>
    static Tween To(Callback<std::type_identity_t<T>()> getter, Callback<void(std::type_identity_t<T>)> setter, T end,
                    float seconds);

    // The node or component is the target of these.
    static Tween Move(const Ref<Node>& node, Vector3 end, float seconds);
    static Tween LocalMove(const Ref<Node>& node, Vector3 end, float seconds);
    static Tween AnchoredMove(const Ref<RectNode>& node, Vector2 end, float seconds);
    /// Through the points in straight lines, at an even speed before easing.
    static Tween Path(const Ref<Node>& node, std::vector<Vector3> points, float seconds);
    static Tween Scale(const Ref<Node>& node, Vector3 end, float seconds);
    /// The local Euler angles, each as a plain number, so 360 is a whole turn.
    static Tween Rotate(const Ref<Node>& node, Vector3 end, float seconds);
    /// Of anything with a described `color`.
    static Tween Tint(const Ref<Object>& target, Color end, float seconds);
    /// Of anything with a described `alpha`, or else `color`.
    static Tween Fade(const Ref<Object>& target, float end, float seconds);

    /// An empty sequence; see `Tween::Append`.
    static Tween Sequence();

    /// Kills every tween of that target.
    static void Kill(const Ref<Object>& target, bool complete = false);

    static void Describe(TypeBuilder<Tweens>& type);
};

}  // namespace Zarn::Platform
