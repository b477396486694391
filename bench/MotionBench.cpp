#include "Figure.h"
#include "core/tools/Tools.h"
#include "gameplay/flight/Bullet.h"
#include "gameplay/moves/MoveMgr.h"
#include "platform/base/maths/Maths.h"
#include "platform/base/maths/Random.h"
#include "platform/motion/tweens/Tweens.h"
#include "platform/physics/Collider.h"
#include "platform/render/Graphics.h"
#include "support/PixelTest.h"
#include "support/Stage.h"

namespace Zarn::Bench {
namespace {

using benchmark::State;
using namespace Testing;

constexpr int kCount = 10'000;
constexpr float kStep = 0.02f;
/// Long enough for nothing to arrive while it is measured.
constexpr float kLong = 1e5f;

// Each crowd is set up once and measured twice: for its time and for its allocations.
template <class Crowd>
void Frames(State& state) {
    SteppedEngine engine;
    const Crowd crowd;
    engine.Frames(3, kStep);
    for (auto _ : state) engine.Frame(kStep);
}

template <class Crowd>
void FrameAllocations(State& state) {
    SteppedEngine engine;
    const Crowd crowd;
    engine.Frames(3, kStep);
    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = Allocations();
        engine.Frame(kStep);
        allocations += Allocations() - before;
    }
    state.counters["figure"] = static_cast<double>(allocations);
}

template <class Plain>
void PlainLoop(State& state) {
    std::vector<Plain> all(kCount);
    benchmark::DoNotOptimize(all.data());
    for (auto _ : state) {
        for (Plain& each : all) each.Step();
        benchmark::ClobberMemory();
    }
}

struct RunningTweens {
    RunningTweens() {
        for (float& value : values)
            Tweens::To<float>([&] { return value; }, [&](float next) { value = next; }, 1, kLong);
    }
    std::vector<float> values = std::vector<float>(kCount);
};

struct PlainTween {
    void Step() {
        elapsed += kStep;
        value = Maths::LerpUnclamped(from, to, Eased(ease, elapsed / duration));
    }
    float elapsed = 0, duration = kLong, from = 0, to = 1, value = 0;
    Ease ease = Ease::Unset;
};

struct FlyingBullets {
    FlyingBullets() {
        for (int index = 0; index < kCount; ++index) {
            const Ref<Bullet> bullet = Place<Bullet>();
            bullet->InitBullet(kLong, kLong);
            bullet->StartMove({}, {kLong, 0, 0}, {}, true);
        }
    }
};

struct PlainBullet {
    void Step() {
        elapsed += kStep;
        const Vector3 next = Tools::GetBezierPoint(elapsed / duration, start, center, end);
        const float heading = Tools::Angle360({-1, 0, 0}, next - position);
        rotation = Quaternion::Euler(Maths::Lerp(rotation.eulerAngles(), {0, 0, heading}, 0.1f));
        position = next;
    }
    float elapsed = 0, duration = kLong;
    Vector3 start, center{kLong / 2, kLong * 0.7f, kLong * -0.7f}, end{kLong, 0, 0}, position;
    Quaternion rotation;
};

struct PlayingMoves {
    PlayingMoves() {
        for (int index = 0; index < kCount; ++index)
            MoveMgr::Inst().DoMove(SceneObject::Create("")->node(), {kLong, 0}, 1)->Play();
    }
};

/// A tweener's move done by hand, on its node.
struct PlainMove {
    void Step() {
        const Vector2 next = node->position().xy() + direction * speed * kStep;
        node->set_position(Vector3::From(next));
        hasArrived = ((target - next).normalized() - direction).sqrMagnitude() > 1e-6f;
    }
    Node* node = nullptr;
    Vector2 target{kLong, 0}, direction{1, 0};
    float speed = 1;
    bool hasArrived = false;
};

/// The moves done by hand on nodes that are made as the tweeners' are, each with a tweener that is never played, so
/// that both sides go through the same memory. Against moves of positions kept in one array, which stayed in a core's
/// own cache while the tweeners' nodes did not, the figure read about 2.9 in some runs and about 3.45 in others.
void PlainMovesOfNodes(State& state) {
    SteppedEngine engine;
    std::vector<PlainMove> moves;
    for (int index = 0; index < kCount; ++index) {
        const Ref<Node> node = SceneObject::Create("")->node();
        MoveMgr::Inst().DoMove(node, {kLong, 0}, 1);
        moves.push_back({.node = &*node});
    }
    engine.Frames(3, kStep);
    for (auto _ : state) {
        for (PlainMove& move : moves) move.Step();
        benchmark::ClobberMemory();
    }
}

template <int count>
struct ScatteredTriggers {
    ScatteredTriggers() {
        Random::Seed(1);
        const float side = 2 * std::sqrt(static_cast<float>(count));
        for (int index = 0; index < count; ++index)
            Place<CircleCollider2D>({Random::Range(0.0f, side), Random::Range(0.0f, side), 0})->isTrigger = true;
    }
};

void SpriteDrawCalls(State& state) {
    SteppedEngine engine;
    DrawHeadless(200, 200);
    MakeCamera();
    const Ref<Sprite> square = MakeSquare();
    for (int index = 0; index < kCount; ++index) PlaceSprite(square, kRed, Random::insideUnitSphere() * 5);
    for (auto _ : state) engine.Frame();
    state.counters["figure"] = Graphics::drawCalls();
}

const Figure kFigures[] = {
    {"motion: step of 10,000 tweens", Frames<RunningTweens>, PlainLoop<PlainTween>, 5},
    {"gameplay: frame of 10,000 bullets", Frames<FlyingBullets>, PlainLoop<PlainBullet>, 4},
    {"gameplay: allocations of 10,000 bullets", FrameAllocations<FlyingBullets>, 0},
    // On huge pages the tweeners' side took about 71 us in some processes and about 84 in others.
    {"gameplay: physics step of 10,000 move tweeners", Frames<PlayingMoves>, PlainMovesOfNodes, 4,
     Figure::Clock::Thread, Figure::Pages::Small},
    {"gameplay: allocations of 10,000 move tweeners", FrameAllocations<PlayingMoves>, 0},
    {"render: draw calls of 10,000 sprites", SpriteDrawCalls, 1},
    {"physics: triggers, 2,000 against 200", Frames<ScatteredTriggers<2000>>, Frames<ScatteredTriggers<200>>, 20},
};

}  // namespace
}  // namespace Zarn::Bench
