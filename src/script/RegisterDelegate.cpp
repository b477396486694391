#include "core/json/JsonMapperRegiter.h"
#include "platform/base/text/Strings.h"
#include "platform/reflect/json/JsonMapper.h"
#include "platform/runtime/DelegateManager.h"
#include "platform/runtime/ScriptJson.h"
#include "script/DebugLogRedirection.h"
#include "script/DelegateTable.h"
#include "script/HotScriptMgr.h"

namespace Zarn {
namespace {

template <class... Numbers>
void ImportAsText() {
    (JsonMapper::RegisterImporter(+[](const Numbers& number) { return Value(number).ToString(); }), ...);
}

template <auto parse>
void ImportFromText() {
    JsonMapper::RegisterImporter(+[](const std::string& text) { return parse(text.empty() ? "0" : text); });
}

std::uint32_t ParseUIntOrExplain(const std::string& text) {
    try {
        return Strings::ParseUInt(text);
    } catch (const Error&) {
        throw Error("\"" + text + "\"无法转成uint");
    }
}

/// Tables are typed by hand, so numbers and texts stand in for each other. A decimal number is a double here, and is
/// always written with a point.
void RegisterImporters() {
    ImportAsText<std::int32_t, std::uint32_t, float, std::int64_t, std::uint64_t, double>();
    ImportFromText<&Strings::ParseInt>();
    ImportFromText<&ParseUIntOrExplain>();
    ImportFromText<&Strings::ParseFloat>();
    ImportFromText<&Strings::ParseLong>();
    ImportFromText<&Strings::ParseDouble>();
}

void RegisterSignatures(DelegateManager& delegates) {
    for (const DelegateRow& row : DelegateTable()) {
        switch (row.kind) {
            case DelegateRow::Method: delegates.RegisterMethodDelegate(row.parameters); break;
            case DelegateRow::Function: delegates.RegisterFunctionDelegate(row.parameters, row.result); break;
            case DelegateRow::Converter: delegates.RegisterConverter(row.parameters, row.result); break;
        }
    }
}

}  // namespace

void HotScriptMgr::RegisterDelegate(ScriptDomain& appdomain) {
    RegisterImporters();
    ScriptJson::RegisterRedirections(appdomain);
    JsonMapperRegiter::Register();
    RegisterCrossBinding(appdomain);
    RegisterSignatures(appdomain.delegateManager());
    DebugLogRedirection::Register(appdomain);
    appdomain.InitializeBindings();
}

}  // namespace Zarn
