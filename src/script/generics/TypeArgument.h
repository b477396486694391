#pragma once

#include <initializer_list>
#include <string_view>

#include "core/Shell.h"
#include "platform/reflect/Value.h"

namespace Zarn::Platform {
class ScriptType;
}

namespace Zarn {

/// A host type or a script class, given by script code to a generic type.
class TypeArgument {
public:
    explicit TypeArgument(const Value& given);

    const Type& type() const { return *m_use.type; }
    /// Raises `InvalidCastError` for a value that is not one of this type: for a script class, an object of it or of a
    /// class derived from it, or none.
    Value Convert(const Value& value) const;
    /// Zero or false for a value type, and none for the rest.
    Value Default() const { return type().DefaultValue(m_use.nullable); }

    /// The shell's own instantiation of a generic type, or null when it mentions none with these arguments or when one
    /// of them is a text or bytes, which script code may give as nil.
    static const Type* FindInstantiation(std::string_view family, std::initializer_list<TypeArgument> arguments);

private:
    TypeUse m_use;
    const ScriptType* m_class = nullptr;
};

}  // namespace Zarn
