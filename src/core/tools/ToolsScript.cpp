/*
 * Creates an object of a script class by name, through the app domain that HotScriptMgr holds. The
 * registered version accepts an absent argument list and passes an empty one instead.
 */
#include "core/tools/Tools.h"
#include "platform/reflect/TypeBuilder.h"
#include "script/HotScriptMgr.h"

namespace Zarn {

Value Tools::CreateHotObject(const std::string& className, const Values& p) {
    return HotScriptMgr::Appdomain()->Instantiate(className, p);
}

void Tools::DescribeScript(TypeBuilder<Tools>& type) {
    type.StaticMethod("CreateHotObject", [](const std::string& className, const std::optional<Values>& p) {
        return CreateHotObject(className, p.value_or(Values()));
    });
    type.Variadic();
}

}  // namespace Zarn
