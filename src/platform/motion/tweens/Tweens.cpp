/*
 * Supplies the concrete tweens and the factories that hand them to `TweenRunner::Start`.
 * `ValueTween` moves a value between a getter and a setter, and `PathTween` moves a node along
 * points. Properties and reflected fields are wrapped as getter and setter pairs and go through
 * `To`, after which the factory sets the target. Starting values are read in `Begin`, on the first
 * seek, so creating a tween changes nothing yet.
 */
#include "platform/motion/tweens/Tweens.h"

#include <limits>

#include "platform/base/maths/Maths.h"
#include "platform/motion/tweens/TweenSequence.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

// Progress may leave 0 to 1 when an ease overshoots, so the result may lie outside `from` and
// `to`.
template <class T>
T Between(T from, T to, float progress) {
    // Returns the end value itself, free of the rounding that interpolation could leave.
    if (progress == 1) return to;
    if constexpr (std::is_integral_v<T>) {
        // A long double holds every 64-bit integer exactly.
        using Limits = std::numeric_limits<T>;
        // Rounds to the nearest integer: from 0 to 3, progress 0.5 gives 1.5 and so 2.
        const auto exact = std::round(Maths::LerpUnclamped<long double>(from, to, progress));
        // Converting a value that the type cannot hold is undefined. An unsigned tween from 0 to
        // 10 at progress -0.1 gives -1, which becomes 0.
        return static_cast<T>(Maths::Clamp<long double>(exact, Limits::min(), Limits::max()));
    } else {
        return Maths::LerpUnclamped(from, to, progress);
    }
}

template <class T>
class ValueTween final : public TweenState {
public:
    ValueTween(Callback<T()> getter, Callback<void(T)> setter, T end)
        : m_setter(std::move(setter)), m_to(end), m_getter(std::move(getter)) {}

    // The callbacks may capture a handle to this very tween, and dropping them breaks that cycle.
    void Release() override {
        TweenState::Release();
        m_getter = nullptr;
        m_setter = nullptr;
    }

private:
    // Runs once per tween, so a restart goes back to the value first found, not to the current
    // one.
    void Begin() override { m_from = m_getter(); }
    void Show(float time) override { Set(Between(m_from, m_to, ProgressAt(time))); }
    void ShowStart() override { Set(m_from); }

    void Set(T value) {
        // Checked before each write, so the tween ends once the setter's receiver is gone.
        if (m_setter.expired()) return Kill();
        Callback<void(T)>::CallHeld(m_setter, value);
    }

    Callback<void(T)> m_setter;
    T m_from{};
    T m_to;
    Callback<T()> m_getter;
};

// `m_points` and `m_distances` run in parallel after `Begin`, with the node's own starting
// position at index 0.
class PathTween final : public TweenState {
public:
    PathTween(Ref<Node> node, std::vector<Vector3> points) : m_node(std::move(node)), m_points(std::move(points)) {}

private:
    void Begin() override {
        // The added start also means that the list is never empty, which `back()` and `front()`
        // below rely on.
        m_points.insert(m_points.begin(), m_node->position());
        m_distances.push_back(0);
        for (std::size_t point = 1; point < m_points.size(); ++point)
            m_distances.push_back(m_distances.back() + Vector3::Distance(m_points[point - 1], m_points[point]));
    }

    void Show(float time) override {
        // Clamped, so an overshooting ease stops at the ends of the path instead of leaving it.
        const float distance = Maths::Clamp01(ProgressAt(time)) * m_distances.back();
        // Becomes the index of the last point reached. With distances 0, 2 and 6, a distance of 3
        // gives 1, and the node stands a quarter of the way to the next point.
        std::size_t passed = 0;
        while (passed + 1 < m_points.size() && m_distances[passed + 1] <= distance) ++passed;

        Vector3 position = m_points[passed];
        if (passed + 1 < m_points.size()) {
            // The divisor is above zero: the loop stopped because the next point lies beyond
            // `distance`, so points that coincide have been stepped over.
            const float share = (distance - m_distances[passed]) / (m_distances[passed + 1] - m_distances[passed]);
            position = Maths::Lerp(position, m_points[passed + 1], share);
        }
        m_node->set_position(position);
        // Reports the points reached since the last call, numbered without the added start, so the
        // caller's first point is 0. Moving back reports nothing, and a callback that kills the
        // tween stops the rest.
        for (std::size_t point = std::exchange(m_passed, passed); point < passed && !isKilled; ++point)
            ReportWaypoint(static_cast<int>(point));
    }

    void ShowStart() override {
        // Lets the waypoints be reported again after a rewind.
        m_passed = 0;
        m_node->set_position(m_points.front());
    }

    Ref<Node> m_node;
    std::vector<Vector3> m_points;
    std::vector<float> m_distances;  ///< From the start to each point.
    std::size_t m_passed = 0;
};

// Getter and setter must agree on `T`, which is also the type of `end`.
template <class N, class T>
Tween OfProperty(const Ref<N>& node, T (N::*get)() const, void (N::*set)(T), T end, float seconds) {
    return Tweens::To<T>({&*node, get}, {&*node, set}, end, seconds).SetTarget(node);
}

// Throws while the tween is being made, before anything is started.
const Field& ColorField(const Value& target) {
    const Field* field = target.type()->FindField("color");
    if (!field) throw ArgumentError(target.type()->name() + " has no colour.");
    return *field;
}

template <class T>
Tween OfField(const Ref<Object>& target, const Field& field, T end, float seconds) {
    const Value object(target);
    // Both lambdas keep a reference to the field, not a copy, so the type's description must
    // outlive the tween.
    return Tweens::To<T>([object, &field] { return field.Get(object).template As<T>(); },
                         [object, &field](T value) { field.Set(object, value); }, end, seconds)
        .SetTarget(target);
}

}  // namespace

// `T` is deduced from `end` alone, which lets callers pass plain lambdas for the other two.
template <class T>
Tween Tweens::To(Callback<std::type_identity_t<T>()> getter, Callback<void(std::type_identity_t<T>)> setter, T end,
                 float seconds) {
    return TweenRunner::Start(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end), seconds);
}

// The template is defined in this source file, so a type without a line here compiles elsewhere
// but does not link.
#define ZARN_TWEENS_OF(T) template Tween Tweens::To<T>(Callback<T()>, Callback<void(T)>, T, float)
ZARN_TWEENS_OF(float);
ZARN_TWEENS_OF(Color);
ZARN_TWEENS_OF(Vector2);
ZARN_TWEENS_OF(Vector3);
ZARN_TWEENS_OF(std::int32_t);
ZARN_TWEENS_OF(std::uint32_t);
ZARN_TWEENS_OF(std::int64_t);
ZARN_TWEENS_OF(std::uint64_t);

Tween Tweens::Move(const Ref<Node>& node, Vector3 end, float seconds) {
    return OfProperty(node, &Node::position, &Node::set_position, end, seconds);
}

Tween Tweens::LocalMove(const Ref<Node>& node, Vector3 end, float seconds) {
    return OfProperty(node, &Node::localPosition, &Node::set_localPosition, end, seconds);
}

Tween Tweens::AnchoredMove(const Ref<RectNode>& node, Vector2 end, float seconds) {
    return OfProperty(node, &RectNode::anchoredPosition, &RectNode::set_anchoredPosition, end, seconds);
}

Tween Tweens::Path(const Ref<Node>& node, std::vector<Vector3> points, float seconds) {
    // The target is passed because `PathTween` has no setter to expire: `Seek` checks the target
    // before the node is touched.
    return TweenRunner::Start(std::make_shared<PathTween>(&*node, std::move(points)), seconds, node);
}

Tween Tweens::Scale(const Ref<Node>& node, Vector3 end, float seconds) {
    return OfProperty(node, &Node::localScale, &Node::set_localScale, end, seconds);
}

Tween Tweens::Rotate(const Ref<Node>& node, Vector3 end, float seconds) {
    return OfProperty(node, &Node::localEulerAngles, &Node::set_localEulerAngles, end, seconds);
}

Tween Tweens::Tint(const Ref<Object>& target, Color end, float seconds) {
    return OfField(target, ColorField(*target), end, seconds);
}

Tween Tweens::Fade(const Ref<Object>& target, float end, float seconds) {
    const Value object(*target);
    // `alpha` is preferred, so an object that has both fields keeps its `color` untouched.
    if (const Field* alpha = object.type()->FindField("alpha")) return OfField(target, *alpha, end, seconds);

    const Field& color = ColorField(object);
    return To<float>(
               [object, &color] { return color.Get(object).As<Color>().a; },
               [object, &color](float alpha) { color.Set(object, color.Get(object).As<Color>().WithAlpha(alpha)); },
               end, seconds)
        .SetTarget(target);
}

Tween Tweens::Sequence() {
    // The length starts at 0 and grows with each insertion. The sequence is already playing, so it
    // must be filled before the next animation phase, or an empty one completes and is killed
    // there.
    return TweenRunner::Start(std::make_shared<TweenSequence>(), 0);
}

void Tweens::Kill(const Ref<Object>& target, bool complete) {
    Engine::Service<TweenRunner>().KillAllOf(target, complete);
}

void Tweens::Describe(TypeBuilder<Tweens>& type) {
    // The integer forms have names of their own, because a script's plain 1 must still tween as a fraction.
    type.StaticMethod("To", &To<float>)
        .StaticMethod("To", &To<Color>)
        .StaticMethod("To", &To<Vector2>)
        .StaticMethod("To", &To<Vector3>)
        .StaticMethod("ToInt", &To<std::int32_t>)
        .StaticMethod("ToUInt", &To<std::uint32_t>)
        .StaticMethod("ToLong", &To<std::int64_t>)
        .StaticMethod("ToULong", &To<std::uint64_t>)
        .StaticMethod("Move", &Move)
        .StaticMethod("LocalMove", &LocalMove)
        .StaticMethod("AnchoredMove", &AnchoredMove)
        .StaticMethod("Path", &Path)
        .StaticMethod("Scale", &Scale)
        .StaticMethod("Rotate", &Rotate)
        .StaticMethod("Tint", &Tint)
        .StaticMethod("Fade", &Fade)
        .StaticMethod("Sequence", &Sequence);
    type.StaticMethod("Kill", &Kill).Defaults(false);
}

}  // namespace Zarn::Platform
