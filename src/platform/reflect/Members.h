#pragma once

#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/reflect/Value.h"

namespace Zarn::Platform {

/// A function or member pointer together with the code that unboxes for it.
struct Thunk {
    Value (*call)(const Thunk& thunk, const Value& self, const Value* arguments) = nullptr;
    alignas(void*) std::byte target[2 * sizeof(void*)]{};
};

/// What fields and methods share. `self` is ignored by static members.
class Member {
public:
    std::string name;
    const Type* owner = nullptr;  ///< The class that describes it.
    bool isStatic = false;
    bool anyThread = false;  ///< Safe off the main thread.
    std::vector<std::any> attributes;

    /// The first attribute of that class, or null.
    template <class A>
    const A* FindAttribute() const {
        for (const std::any& attribute : attributes) {
            if (const A* found = std::any_cast<A>(&attribute)) return found;
        }
        return nullptr;
    }
};

/// A field, a property or an event.
class Field : public Member {
public:
    TypeUse type;
    bool isProperty = false;  ///< Reached through functions. The JSON mapper writes only plain fields out.
    bool isTransient = false;
    Thunk getter;
    Thunk setter;

    bool canWrite() const { return setter.call != nullptr; }
    /// Whether it is part of the state that a copy of the object gets.
    bool isSaved() const;

    /// A field that holds a container, an event or a record gives a live view of it; anything else gives a copy.
    Value Get(const Value& self) const { return getter.call(getter, self, nullptr); }
    void Set(const Value& self, const Value& value) const;
};

/// A method or a constructor.
class Method : public Member {
public:
    Signature signature;
    Values defaults;            ///< For the last parameters.
    bool isVariadic = false;    ///< The last parameter is a list that takes the remaining arguments.
    bool hasOutValues = false;  ///< The result is a list of the result proper and the out values.
    /// Bit n is set when the parameter n is a reference through which the method may change its argument in place.
    std::uint32_t changedParameters = 0;
    Thunk thunk;

    bool Accepts(std::size_t argumentCount) const;
    /// The declared type of the argument at `position`; past the fixed parameters, that of the list's elements.
    TypeUse ParameterAt(std::size_t position) const;
    /// 0 when the arguments do not fit; otherwise the higher the better.
    int Score(std::span<const Value> arguments) const;
    Value Invoke(const Value& self, std::span<const Value> arguments) const;

private:
    std::size_t FixedCount() const { return signature.parameters.size() - (isVariadic ? 1 : 0); }
    bool PassesWholeList(std::span<const Value> arguments) const;
};

/// The arguments' types for an error text, such as "(Int32, nothing)".
std::string DescribeArguments(std::span<const Value> arguments);

}  // namespace Zarn::Platform
