#include "script/Registration.h"

#include "platform/reflect/TypeBuilder.h"
#include "script/HotScriptMgr.h"
#include "script/ILBehaviour.h"
#include "script/generics/Generics.h"

namespace Zarn {

void RegisterScriptTypes() {
    Register<HotScriptMgr>("HotScriptMgr");
    Register<ILBehaviour>("ILBehaviour");
    RegisterGenericTypes();
}

}  // namespace Zarn
