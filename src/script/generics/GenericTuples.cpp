/*
 * Gives script code pairs and triples whose field types are chosen at run time. `AnyTuple` keeps a
 * type beside each boxed field and converts on every `Set`. For a pair the factories prefer the
 * shell's own instantiation; a triple is always an `AnyTriple`.
 */
#include "platform/reflect/TypeBuilder.h"
#include "script/generics/Generics.h"
#include "script/generics/TypeArgument.h"

namespace Zarn {
namespace {

/// `V2` and `V3`.
template <std::size_t size>
class AnyTuple {
public:
    explicit AnyTuple(const std::array<TypeArgument, size>& types) : m_types(types) {
        std::ranges::transform(types, m_fields.begin(), &TypeArgument::Default);
    }

    template <std::size_t at>
    Value Get() const {
        return m_fields[at];
    }
    template <std::size_t at>
    void Set(const Value& value) {
        m_fields[at] = m_types[at].Convert(value);
    }

    static void Describe(TypeBuilder<AnyTuple>& type) {
        type.Threads(ThreadUse::Anywhere)
            .Property("v1", &AnyTuple::Get<0>, &AnyTuple::Set<0>)
            .Property("v2", &AnyTuple::Get<1>, &AnyTuple::Set<1>);
        // Has to be `if constexpr`: for a pair, `Get<2>` would index past the end of arrays of
        // two.
        if constexpr (size == 3) type.Property("v3", &AnyTuple::Get<2>, &AnyTuple::Set<2>);
    }

private:
    std::array<TypeArgument, size> m_types;
    std::array<Value, size> m_fields;
};

using AnyPair = AnyTuple<2>;
using AnyTriple = AnyTuple<3>;

template <class... Given>
auto MakeTuple(const Given&... types) {
    return std::make_shared<AnyTuple<sizeof...(Given)>>(std::array{TypeArgument(types)...});
}

/// Of the shell's own instantiation where it has one, so that its members take the pair.
Value MakeFilledPair(const Value& firstType, const Value& secondType, const Value& a, const Value& b) {
    if (const Type* own = TypeArgument::FindInstantiation("V2", {TypeArgument(firstType), TypeArgument(secondType)}))
        return own->Create(std::array{a, b});
    const std::shared_ptr<AnyPair> pair = MakeTuple(firstType, secondType);
    // Through `Set`, not the fields, so that a value of the wrong type raises an error before the
    // script gets the pair.
    pair->Set<0>(a);
    pair->Set<1>(b);
    return pair;
}

Value MakePair(const Value& firstType, const Value& secondType) {
    return MakeFilledPair(firstType, secondType, TypeArgument(firstType).Default(), TypeArgument(secondType).Default());
}

}  // namespace

void RegisterGenericTuples() {
    // The factories differ in their number of arguments: two types give a pair of defaults, and
    // two types with two values a filled one.
    Register<AnyPair>("V2").Factory(&MakePair).Factory(&MakeFilledPair).Method("Copy", [](const AnyPair& self) {
        return std::make_shared<AnyPair>(self);
    });
    Register<AnyTriple>("V3").Factory(&MakeTuple<Value, Value, Value>);
}

}  // namespace Zarn
