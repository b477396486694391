/*
 * Turns a tween's time into its progress. Only the In shape of each family is written out; `Eased`
 * mirrors it for Out and joins two halves for InOut. It finds family and side by arithmetic on the
 * enumerator, so the order in `Ease`, `Family` and `Side` must agree. `EaseNamed` searches the
 * reflected enumerators, whose names `RegisterEase` lists.
 */
#include "platform/motion/tweens/Ease.h"

#include <cmath>

#include "platform/base/maths/Maths.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

// The enumeration lists each family's In, Out and InOut together, in this order.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
// The last value is no side but their number, 3, used as the divisor in `Eased`.
enum Side { kIn, kOut, kInOut, kSideCount };

// Four parabolas over time stretched to 2.75, each meeting the next at 1. The second has its low
// point of 0.75 at 1.5, so at 1 and at 2 it gives 0.25 + 0.75 = 1. Changing one arc's numbers
// alone would tear the curve.
float BounceOut(float t) {
    constexpr float kSpan = 2.75f;
    const auto arc = [t](float peakAt, float peak) {
        const float away = t * kSpan - peakAt;
        return away * away + peak;
    };
    if (t < 1 / kSpan) return arc(0, 0);
    if (t < 2 / kSpan) return arc(1.5f, 0.75f);
    return t < 2.5f / kSpan ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

// Expects `t` from 0 to 1; beyond 1 the root in `Circ` would be NaN. `Eased` keeps to that range.
float EaseIn(Family family, float t) {
    constexpr float kOvershoot = 1.70158f;
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * Maths::kPi / 2);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        // Gives about 0.001 at 0, not 0; the early returns in `Eased` make the ends exact.
        case Family::Expo: return std::exp2(10 * t - 10);
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        case Family::Elastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * 2 * Maths::kPi / 3);
        // Negative below about 0.63, where the bracket changes sign: at 0.5 the result is about
        // -0.088.
        case Family::Back: return t * t * ((kOvershoot + 1) * t - kOvershoot);
        // Bounce is defined by its Out shape, so In is the mirror; `Eased` mirrors it again for
        // Out and gets `BounceOut` back.
        case Family::Bounce: return 1 - BounceOut(1 - t);
    }
    return t;
}

}  // namespace

float Eased(Ease ease, float time) {
    // Written as a negation so that NaN gives 0 too.
    if (!(time > 0)) return 0;
    if (time >= 1) return 1;
    if (ease == Ease::Linear) return time;
    // Catches `Unset` and numbers outside the enumeration, which would otherwise give a bad index
    // below. `Linear` has already returned.
    if (ease < Ease::InSine || ease > Ease::InOutBounce) ease = Ease::OutQuad;

    // `InOutCubic` is 8 places after `InSine`: 8 / 3 is 2, `Cubic`, and 8 % 3 is 2, `kInOut`.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / kSideCount);
    switch (index % kSideCount) {
        case kIn: return EaseIn(family, time);
        case kOut: return 1 - EaseIn(family, 1 - time);
        // Each half runs the In shape at double speed and half height, meeting at 0.5. `InOutQuad`
        // at 0.75 gives 1 - 0.25 / 2 = 0.875.
        default: return time < 0.5f ? EaseIn(family, 2 * time) / 2 : 1 - EaseIn(family, 2 - 2 * time) / 2;
    }
}

Ease EaseNamed(std::string_view name) {
    for (const Type::Enumerator& each : TypeOf<Ease>().enumerators()) {
        // The match is exact, including case. "Unset" is accepted as well.
        if (each.name == name) return static_cast<Ease>(each.number);
    }
    throw FormatError("There is no ease named " + std::string(name) + ".");
}

void RegisterEase() {
    RegisterEnum<Ease>("Ease", {{"Unset", Ease::Unset},           {"Linear", Ease::Linear},
                                {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
                                {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
                                {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
                                {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
                                {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
                                {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
                                {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
                                {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
                                {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
                                {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
                                {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
                                {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
                                {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
                                {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
                                {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce}});
}

}  // namespace Zarn::Platform
