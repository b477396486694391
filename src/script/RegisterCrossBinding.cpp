#include "script/HotScriptMgr.h"
#include "script/adaptors/Adapter_DataBase.h"
#include "script/adaptors/Adapter_Exception.h"
#include "script/adaptors/Adapter_IAsyncStateMachine.h"
#include "script/adaptors/Adapter_Protobuf1.h"
#include "script/adaptors/Adapter_Stream.h"
#include "script/collections/Adapter_IDictionary.h"
#include "script/collections/Adapter_IEnumerator.h"
#include "script/collections/Adapter_IList.h"

namespace Zarn {
namespace {

template <class... T>
struct TypeList {};

using Generic::Text;
using Message = std::shared_ptr<Adapter_Protobuf1::Adaptor>;
using ElementTypes = TypeList<std::int32_t, std::int64_t, Value, float, Text, Message, std::uint32_t, std::uint64_t>;
using KeyTypes = TypeList<std::int32_t, std::int64_t, Text, Value, std::uint32_t, std::uint64_t>;

template <class... Records>
void Bind(ScriptDomain& appdomain) {
    (appdomain.RegisterCrossBindingAdaptor(std::make_unique<Records>()), ...);
}

template <class... T>
void BindType1(ScriptDomain& appdomain, TypeList<T...>) {
    (Bind<Collections::Adapter_IList<T>, Collections::Adapter_IEnumerator<T>, Collections::Adapter_ICollection<T>>(
         appdomain),
     ...);
}

/// For one key type: the dictionary to each value type, then the collection of their pairs.
template <class K, class... V>
void temp1(ScriptDomain& appdomain, TypeList<V...>) {
    (Bind<Collections::Adapter_IDictionary<K, V>, Collections::Adapter_ICollection<Generic::KeyValuePair<K, V>>>(
         appdomain),
     ...);
}

template <class... K>
void BindType2(ScriptDomain& appdomain, TypeList<K...>) {
    (temp1<K>(appdomain, ElementTypes()), ...);
}

}  // namespace

void HotScriptMgr::RegisterCrossBinding(ScriptDomain& appdomain) {
    Bind<Adapter_Stream, Adapter_Exception, Adapter_IEnumerable, Adapter_IDictionary, Adapter_ICollection,
         Adapter_IDictionaryEnumerator, Adapter_Protobuf1, Adapter_IDisposable, Adapter_IAsyncStateMachine,
         Adapter_DataBase>(appdomain);
    BindType1(appdomain, ElementTypes());
    BindType2(appdomain, KeyTypes());
}

}  // namespace Zarn
