#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/reflect/Members.h"

namespace Zarn::Platform {

/// Writes a type's description. It is the half of `TypeBuilder` that is compiled once instead of for every class.
class TypeEditor {
public:
    enum class Role { Instance, Static, Constructor, Conversion };

    explicit TypeEditor(const Type& type) : m_type(const_cast<Type&>(type)) {}

    void SetShape(TypeShape shape);
    TypeShape& shape() { return m_type.m_shape; }
    /// Names the type and enters it in the registry.
    void Publish(std::string_view name);
    void MarkValueType() { m_type.m_isValueType = true; }
    /// The base must have been registered.
    void AddBase(Type::Base base);
    void AddEnumerator(std::string_view name, std::int64_t number);
    void AddField(std::string_view name, TypeUse type, Role role, bool isProperty, const Thunk& getter,
                  const Thunk& setter);
    void AddMethod(std::string_view name, std::initializer_list<TypeUse> parameters, TypeUse result, bool hasOutValues,
                   Role role, const Thunk& thunk);

    Member& lastMember() const;
    Field& lastField() const;
    Method& lastMethod() const;

private:
    Type& m_type;
    Field* m_lastField = nullptr;
    Method* m_lastMethod = nullptr;
};

}  // namespace Zarn::Platform
