#include "platform/reflect/Registration.h"

#include "platform/base/Log.h"
#include "platform/base/maths/Color.h"
#include "platform/base/maths/Maths.h"
#include "platform/base/maths/Matrix4x4.h"
#include "platform/base/maths/Random.h"
#include "platform/base/maths/Rect.h"
#include "platform/base/time/DateTime.h"
#include "platform/base/time/Stopwatch.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/interfaces/Registration.h"
#include "platform/reflect/json/JsonMapper.h"

namespace Zarn::Platform {
namespace {

template <class... T>
void RegisterPlainTypes() {
    (TypeEditor(TypeOf<T>()).Publish(TypeOf<T>().name()), ...);
}

template <class V>
void DescribeArithmetic(TypeBuilder<V>& type) {
    type.StaticMethod("op_Add", [](V a, V b) { return a + b; })
        .StaticMethod("op_Subtract", [](V a, V b) { return a - b; })
        .StaticMethod("op_Multiply", [](V a, float s) { return a * s; })
        .StaticMethod("op_Multiply", [](float s, V a) { return a * s; })
        .StaticMethod("Lerp", &Maths::Lerp<V>)
        .Method("ToString", &V::ToString);
}

template <class V>
void DescribeVector(TypeBuilder<V>& type) {
    DescribeArithmetic(type);
    type.StaticMethod("op_Divide", [](V a, float s) { return a / s; })
        .StaticMethod("op_Negate", [](V a) { return -a; })
        .StaticProperty("zero", &V::zero)
        .StaticProperty("one", &V::one)
        .StaticMethod("Dot", &V::Dot)
        .StaticMethod("Scale", &V::Scale)
        .StaticMethod("Distance", &V::Distance)
        .Property("magnitude", &V::magnitude)
        .Property("sqrMagnitude", &V::sqrMagnitude)
        .Property("normalized", &V::normalized);
}

template <class V>
TypeBuilder<V> RegisterFourFloats(std::string_view name) {
    return Register<V>(name)
        .ValueType()
        .Factory([](float x, float y, float z, float w) { return V{x, y, z, w}; })
        .Field("x", &V::x)
        .Field("y", &V::y)
        .Field("z", &V::z)
        .Field("w", &V::w)
        .Method("ToString", &V::ToString);
}

void RegisterVectors() {
    auto two = Register<Vector2>("Vector2");
    two.ValueType().Field("x", &Vector2::x).Field("y", &Vector2::y);
    two.Factory([](float x, float y) { return Vector2{x, y}; }).Conversion([](Vector3 from) { return from.xy(); });
    DescribeVector(two);

    auto three = Register<Vector3>("Vector3");
    three.ValueType().Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    three.Factory([](float x, float y, float z) { return Vector3{x, y, z}; }).Defaults(0);
    three.Conversion([](Vector2 from) { return Vector3::From(from); })
        .StaticProperty("right", &Vector3::right)
        .StaticProperty("up", &Vector3::up)
        .StaticProperty("forward", &Vector3::forward)
        .StaticMethod("Cross", &Vector3::Cross)
        .StaticMethod("Angle", &Vector3::Angle);
    DescribeVector(three);

    RegisterFourFloats<Vector4>("Vector4");
}

void RegisterTransforms() {
    RegisterFourFloats<Quaternion>("Quaternion")
        .StaticProperty("identity", &Quaternion::identity)
        .StaticMethod("Euler", &Quaternion::Euler)
        .StaticMethod("Euler", [](float x, float y, float z) { return Quaternion::Euler({x, y, z}); })
        .StaticMethod("AngleAxis", &Quaternion::AngleAxis)
        .StaticMethod("LookRotation", &Quaternion::LookRotation)
        .Defaults(Vector3::up())
        .StaticMethod("Slerp", &Quaternion::Slerp)
        .StaticMethod("Inverse", &Quaternion::Inverse)
        .StaticMethod("op_Multiply", [](Quaternion a, Quaternion b) { return a * b; })
        .StaticMethod("op_Multiply", [](Quaternion a, Vector3 point) { return a * point; })
        .Property("eulerAngles", &Quaternion::eulerAngles);

    Register<Matrix4x4>("Matrix4x4")
        .ValueType()
        .StaticProperty("identity", &Matrix4x4::identity)
        .StaticMethod("TRS", &Matrix4x4::TRS)
        .StaticMethod("op_Multiply", [](const Matrix4x4& a, const Matrix4x4& b) { return a * b; })
        .Property("inverse", &Matrix4x4::inverse)
        .Method("MultiplyPoint", &Matrix4x4::MultiplyPoint)
        .Method("MultiplyVector", &Matrix4x4::MultiplyVector);
}

Color ParseColor(const std::string& text) {
    const std::optional<Color> color = Color::Parse(text);
    if (!color) throw FormatError("\"" + text + "\" is not a colour.");
    return *color;
}

void RegisterRectAndColor() {
    Register<Rect>("Rect")
        .ValueType()
        .Factory([](float x, float y, float width, float height) { return Rect{x, y, width, height}; })
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Property("min", &Rect::min)
        .Property("max", &Rect::max)
        .Property("size", &Rect::size)
        .Property("center", &Rect::center)
        .Method("Contains", &Rect::Contains)
        .Method("Overlaps", &Rect::Overlaps);

    auto color = Register<Color>("Color");
    color.Factory([](float r, float g, float b, float a) { return Color{r, g, b, a}; }).Defaults(1);
    color.ValueType().Factory(&ParseColor).Conversion(&ParseColor);
    color.Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
    color.StaticProperty("white", &Color::white)
        .StaticProperty("black", &Color::black)
        .StaticProperty("clear", &Color::clear)
        .StaticMethod("op_Multiply", [](Color a, Color b) { return a * b; })
        .Method("WithAlpha", &Color::WithAlpha);
    DescribeArithmetic(color);
}

void RegisterTime() {
    Register<DateTime>("DateTime")
        .ValueType()
        .Factory([](int year, int month, int day, int hour, int minute, int second) {
            return DateTime(year, month, day, hour, minute, second);
        })
        .Defaults(0, 0, 0)
        .StaticProperty("Now", &DateTime::Now)
        .Property("year", &DateTime::year)
        .Property("month", &DateTime::month)
        .Property("day", &DateTime::day)
        .Property("hour", &DateTime::hour)
        .Property("minute", &DateTime::minute)
        .Property("second", &DateTime::second)
        .Property("millisecond", &DateTime::millisecond)
        .Method("ToString", &DateTime::ToString);

    Register<Stopwatch>("Stopwatch")
        .Threads(ThreadUse::WhileUnshared)
        .Method("Start", &Stopwatch::Start)
        .Method("Stop", &Stopwatch::Stop)
        .Method("Reset", &Stopwatch::Reset)
        .Method("Restart", &Stopwatch::Restart)
        .Property("IsRunning", &Stopwatch::IsRunning)
        .Property("ElapsedMilliseconds", &Stopwatch::ElapsedMilliseconds);
}

void RegisterLog() {
    RegisterEnum<LogKind>("LogKind", {{"Error", LogKind::Error},
                                      {"Assert", LogKind::Assert},
                                      {"Warning", LogKind::Warning},
                                      {"Log", LogKind::Log},
                                      {"Exception", LogKind::Exception}});
    auto log = Register<Log>("Log");
    log.StaticField("messageReceived", &Log::messageReceived).AnyThread();
    log.StaticMethod("Info", [](const Value& message) { Log::Info(message.ToString()); }).AnyThread();
    log.StaticMethod("Warning", [](const Value& message) { Log::Warning(message.ToString()); }).AnyThread();
    log.StaticMethod("Error", [](const Value& message) { Log::Error(message.ToString()); }).AnyThread();
    log.StaticMethod("Assert", &Log::Assert).AnyThread();
}

void RegisterRandom() {
    auto random = Register<Random>("Random");
    random.StaticMethod("Seed", &Random::Seed).AnyThread();
    random.StaticMethod("Range", [](int first, int end) { return Random::Range(first, end); }).AnyThread();
    random.StaticMethod("Range", [](float least, float most) { return Random::Range(least, most); }).AnyThread();
    random.StaticProperty("value", &Random::value).AnyThread();
    random.StaticProperty("insideUnitSphere", &Random::insideUnitSphere).AnyThread();
}

}  // namespace

void RegisterBaseTypes() {
    RegisterPlainTypes<Value, bool, std::uint8_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float,
                       double, std::string, Bytes>();
    Register<Type>("Type")
        .Threads(ThreadUse::Anywhere)
        .Property("name", &Type::name)
        .Property("fullName", &Type::fullName)
        .Method("ToString", &Type::name);
    RegisterVectors();
    RegisterTransforms();
    RegisterRectAndColor();
    RegisterTime();
    RegisterLog();
    RegisterRandom();
    Register<Json>("Json").Threads(ThreadUse::WhileUnshared);
    Register<JsonMapper>("JsonMapper");
    RegisterInterfaceTypes();
}

}  // namespace Zarn::Platform
