/*
 * Defines the boxing functions of Value, std::string, Bytes and Type that need not stand in the
 * header, as they are no templates. Texts go through the same ByValue code as other classes that
 * travel by value.
 */
#include "platform/reflect/Value.h"

namespace Zarn::Platform {

using TextByValue = BoxingDetail::ByValue<std::string>;

void Boxing<Value>::SetUp(Type& type) {
    ShapeType(type, {.kind = TypeKind::Any});
}

void Boxing<std::string>::SetUp(Type& type) {
    ShapeType(type, {.kind = TypeKind::Text, .equals = &TextByValue::Equals});
}

Value Boxing<std::string>::Box(std::string text) {
    return TextByValue::Box(std::move(text));
}

const std::string& Boxing<std::string>::Unbox(const Value& value, Value&& scratch) {
    return TextByValue::Unbox(value, std::move(scratch));
}

void Boxing<Bytes>::SetUp(Type& type) {
    ShapeType(type, {.kind = TypeKind::Bytes, .equals = &Equals});
}

Value Boxing<Type>::Box(const Type& type) {
    // No owner: the box points at the Type and does not keep it alive.
    return BoxingDetail::BoxObject(&type, nullptr, Value::Holding::Shared);
}

const Type& Boxing<Type>::Unbox(const Value& value, Value&&) {
    return value.Get<Type>();
}

}  // namespace Zarn::Platform
