#include "platform/reflect/TypeEditor.h"

#include <algorithm>
#include <bit>

#include "platform/base/text/Format.h"

namespace Zarn::Platform {
namespace {

std::string NameFromShape(const Type& type) {
    const TypeShape& shape = type.shape();
    switch (shape.kind) {
        case TypeKind::Any: return "Any";
        case TypeKind::Bool: return "Boolean";
        case TypeKind::Text: return "String";
        case TypeKind::Bytes: return "Bytes";
        case TypeKind::Real: return type.fullName() == "float" ? "Float" : "Double";
        case TypeKind::Integer: {
            const bool isSigned = shape.least < 0;
            const int bits = static_cast<int>(std::bit_width(shape.most)) + (isSigned ? 1 : 0);
            return bits == 8 && !isSigned ? "Byte" : Format("{0}Int{1}", isSigned ? "" : "U", bits);
        }
        case TypeKind::List: return "List<" + shape.element.type->name() + ">";
        case TypeKind::Map: return "Map<" + shape.key.type->name() + "," + shape.element.type->name() + ">";
        case TypeKind::Callback: return "Callback" + shape.signature.ToString();
        case TypeKind::Event: return "Event" + shape.element.type->shape().signature.ToString();
        default: return type.name();
    }
}

/// Inherited members go before the class's own, whenever the base is named.
template <class M>
void Inherit(std::vector<const M*>& members, const std::vector<const M*>& inherited, const Type& heir) {
    auto own = std::ranges::find(members, &heir, &Member::owner);
    for (const M* member : inherited) {
        if (std::ranges::find(members, member) == members.end()) own = members.insert(own, member) + 1;
    }
}

}  // namespace

void ShapeType(Type& type, TypeShape shape) {
    TypeEditor(type).SetShape(std::move(shape));
}

void TypeEditor::SetShape(TypeShape shape) {
    m_type.m_shape = std::move(shape);
    m_type.m_name = NameFromShape(m_type);
    m_type.m_isValueType = m_type.kind() > TypeKind::Any && m_type.kind() <= TypeKind::Enum;
}

void TypeEditor::Publish(std::string_view name) {
    if (m_type.m_isDescribed) throw InvalidOperationError(m_type.fullName() + " is registered twice.");
    m_type.m_name = std::string(name);
    m_type.m_isDescribed = true;
    TypeRegistry::Publish(m_type);
}

void TypeEditor::AddBase(Type::Base base) {
    if (!base.type->isDescribed())
        throw InvalidOperationError(Format("Register {0} before {1}.", base.type->fullName(), m_type.name()));
    m_type.m_bases.push_back(base);
    Inherit(m_type.m_fields, base.type->fields(), m_type);
    Inherit(m_type.m_methods, base.type->methods(), m_type);
}

void TypeEditor::AddEnumerator(std::string_view name, std::int64_t number) {
    m_type.m_enumerators.push_back({std::string(name), number});
}

void TypeEditor::AddField(std::string_view name, TypeUse type, Role role, bool isProperty, const Thunk& getter,
                          const Thunk& setter) {
    Field& field = *m_type.m_ownFields.emplace_back(std::make_unique<Field>());
    field.name = name;
    field.owner = &m_type;
    field.isStatic = role == Role::Static;
    field.type = type;
    field.isProperty = isProperty;
    field.getter = getter;
    field.setter = setter;
    m_type.m_fields.push_back(&field);
    m_lastField = &field;
    m_lastMethod = nullptr;
}

void TypeEditor::AddMethod(std::string_view name, std::initializer_list<TypeUse> parameters, TypeUse result,
                           bool hasOutValues, Role role, const Thunk& thunk) {
    Method& method = *m_type.m_ownMethods.emplace_back(std::make_unique<Method>());
    method.name = name.empty() ? m_type.name() : name;
    method.owner = &m_type;
    method.isStatic = role != Role::Instance;
    method.signature = {parameters, result};
    method.hasOutValues = hasOutValues;
    method.thunk = thunk;
    auto& list = role == Role::Constructor  ? m_type.m_constructors
                 : role == Role::Conversion ? m_type.m_conversions
                                            : m_type.m_methods;
    list.push_back(&method);
    m_lastMethod = &method;
    m_lastField = nullptr;
}

Member& TypeEditor::lastMember() const {
    if (m_lastField) return *m_lastField;
    return lastMethod();
}

Field& TypeEditor::lastField() const {
    if (!m_lastField) throw InvalidOperationError("In " + m_type.name() + ", a modifier does not follow a field.");
    return *m_lastField;
}

Method& TypeEditor::lastMethod() const {
    if (!m_lastMethod) throw InvalidOperationError("In " + m_type.name() + ", a modifier does not follow a method.");
    return *m_lastMethod;
}

}  // namespace Zarn::Platform
