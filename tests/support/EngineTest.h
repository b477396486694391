#pragma once

#include <ostream>

#include <gmock/gmock.h>

#include "platform/base/maths/Vectors.h"
#include "support/LogWatch.h"
#include "support/SteppedEngine.h"

namespace Zarn::Platform {

inline void PrintTo(Vector2 value, std::ostream* out) {
    *out << value.ToString();
}

inline void PrintTo(Vector3 value, std::ostream* out) {
    *out << value.ToString();
}

}  // namespace Zarn::Platform

namespace Zarn::Testing {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The fixture of every test that needs frames. The log is watched until after the engine has ended.
class EngineTest : public testing::Test {
protected:
    LogWatch log;
    SteppedEngine engine;
};

/// For vectors: within a thousandth of a unit.
MATCHER_P(IsNear, expected, "is near " + expected.ToString()) {
    return (arg - expected).magnitude() < 1e-3f;
}

/// For a function: it raises an `E` whose message contains `part`.
template <class E>
auto Raises(const std::string& part = "") {
    return testing::ThrowsMessage<E>(HasSubstr(part));
}

}  // namespace Zarn::Testing
