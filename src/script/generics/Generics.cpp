#include "script/generics/Generics.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/runtime/ScriptType.h"
#include "script/generics/TypeArgument.h"

namespace Zarn {
namespace {

struct AnyList {};

/// A list of a script class holds only its objects; one of a type that the shell has no list of, values of any kind.
Value MakeList(const Value& elementType, const std::optional<Values>& elements) {
    if (elementType.TryGet<ScriptType>()) return ScriptType::MakeList(elementType, elements.value_or(Values()));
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
