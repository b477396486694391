/*
 * Hands the JSON mapper a set of captureless lambdas, each turned by the unary plus into a plain
 * function pointer whose signature names the types it converts between.
 */
#include "core/json/JsonMapperRegiter.h"

#include "platform/base/maths/Vectors.h"
#include "platform/reflect/json/JsonMapper.h"

namespace Zarn {

void JsonMapperRegiter::Register() {
    RegiterType();
    RegisterFloat();
    RegisterVector3();
    RegisterVector2();
}

void JsonMapperRegiter::RegiterType() {
    JsonMapper::RegisterExporter(+[](const Type& type) { return Json(type.fullName()); });
    JsonMapper::RegisterImporter(+[](const std::string& name) { return TypeRegistry::Find(name); });
}

void JsonMapperRegiter::RegisterFloat() {
    JsonMapper::RegisterExporter(+[](const float& number) { return Json(number); });
    // Takes a double and narrows it: 0.1f is written as 0.10000000149011612 and comes back as the
    // same float.
    JsonMapper::RegisterImporter(+[](const double& number) { return static_cast<float>(number); });
}

void JsonMapperRegiter::RegisterVector3() {
    JsonMapper::RegisterExporter(+[](const Vector3& v) { return Json::Object({{"x", v.x}, {"y", v.y}, {"z", v.z}}); });
}

void JsonMapperRegiter::RegisterVector2() {
    JsonMapper::RegisterExporter(+[](const Vector2& v) { return Json::Object({{"x", v.x}, {"y", v.y}}); });
}

}  // namespace Zarn
