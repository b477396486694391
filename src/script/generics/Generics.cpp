#include "script/generics/Generics.h"

#include "platform/reflect/TypeBuilder.h"
#include "script/generics/TypeArgument.h"

namespace Zarn {
namespace {

struct AnyList {};

/// A list of a type that the shell has no list of holds objects of any kind.
Value MakeList(const Value& elementType, const std::optional<Values>& elements) {
    const Type* list = TypeRegistry::FindListOf(TypeArgument(elementType).type());
    return Value(elements.value_or(Values())).ConvertTo({list ? list : &TypeOf<Values>()});
}

}  // namespace

void RegisterGenericTypes() {
    Register<AnyList>("List").Threads(ThreadUse::Anywhere).Factory(&MakeList).Defaults(nullptr);
    RegisterGenericCollections();
    RegisterGenericTuples();
    RegisterGenericPools();
}

}  // namespace Zarn
