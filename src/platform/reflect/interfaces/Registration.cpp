/*
 * Registers the interfaces and helper classes under the names that script code knows them by. Each
 * base named here is registered before the types that name it, and a new entry should keep to that
 * order.
 */
#include "platform/reflect/interfaces/Registration.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/interfaces/Collections.h"
#include "platform/reflect/interfaces/Exception.h"
#include "platform/reflect/interfaces/IAsyncStateMachine.h"
#include "platform/reflect/interfaces/MemoryStream.h"

namespace Zarn::Platform {

// The collection interfaces list no members: script code implements them, and gets its own objects back.
void RegisterInterfaceTypes() {
    Register<Adaptable>("Adaptable");
    Register<Comparable>("Comparable");
    Register<IDisposable>("IDisposable").Method("Dispose", &IDisposable::Dispose);
    // `Current` is bound to the untyped accessor, so it gives a boxed element whatever the
    // enumerator's element type.
    Register<IEnumerator>("IEnumerator")
        .Method("MoveNext", &IEnumerator::MoveNext)
        .Property("Current", &IEnumerator::UntypedCurrent)
        .Method("Reset", &IEnumerator::Reset);
    // `Generic::AcceptGenerators` names this type as the parameter of its conversions.
    Register<Generator>("Generator").Base<IEnumerator>();
    Register<IEnumerable>("IEnumerable");
    Register<ICollection>("ICollection").Base<IEnumerable>();
    Register<IDictionaryEnumerator>("IDictionaryEnumerator").Base<IEnumerator>();
    Register<IDictionary>("IDictionary").Base<ICollection>();
    // Typed pairs are boxed as this too, so a script sees one entry type whatever the key and
    // value types are.
    Register<DictionaryEntry>("DictionaryEntry")
        .ValueType()
        .Factory([](const Value& key, const Value& value) { return DictionaryEntry{key, value}; })
        .Property("Key", [](const DictionaryEntry& entry) { return entry.key; })
        .Property("Value", [](const DictionaryEntry& entry) { return entry.value; });

    Register<IAsyncStateMachine>("IAsyncStateMachine");
    // The members of this class, `ByteBuffer` and `MemoryStream` are listed in their own
    // `Describe` functions.
    Register<Exception>("Exception");
    RegisterEnum<SeekOrigin>(
        "SeekOrigin", {{"Begin", SeekOrigin::Begin}, {"Current", SeekOrigin::Current}, {"End", SeekOrigin::End}});
    Register<ByteBuffer>("ByteBuffer");
    Register<MemoryStream>("MemoryStream");
}

}  // namespace Zarn::Platform
