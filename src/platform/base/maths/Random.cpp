#include "platform/base/maths/Random.h"

#include <mutex>
#include <random>

namespace Zarn::Platform {
namespace {

std::mutex s_mutex;
std::mt19937_64 s_generator{std::random_device()()};

// The standard distributions differ between libraries, so the bits are shaped by hand.
std::uint64_t NextBits() {
    const std::lock_guard lock(s_mutex);
    return s_generator();
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    const std::lock_guard lock(s_mutex);
    s_generator.seed(seed);
}

float Random::Range(float least, float most) {
    return least + (most - least) * value();
}

int Random::Range(int first, int end) {
    const std::int64_t span = static_cast<std::int64_t>(end) - first;
    if (span == 0) return first;
    const auto offset = static_cast<std::int64_t>(NextBits() % static_cast<std::uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? first + offset : first - offset);
}

float Random::value() {
    constexpr std::uint32_t kSteps = (1 << 24) - 1;
    return static_cast<float>(NextBits() & kSteps) / kSteps;
}

Vector3 Random::insideUnitSphere() {
    while (true) {
        const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.sqrMagnitude() <= 1) return point;
    }
}

}  // namespace Zarn::Platform
