#include "script/Registration.h"

#include "platform/reflect/TypeBuilder.h"
#include "script/HotScriptMgr.h"
#include "script/ILBehaviour.h"
#include "script/adaptors/Adapter_Protobuf1.h"
#include "script/generics/Generics.h"

namespace Zarn {

void RegisterScriptTypes() {
    Register<HotScriptMgr>("HotScriptMgr");
    Register<ILBehaviour>("ILBehaviour");
    // Script code names the host type of its messages, `Adapter_Protobuf1.Adaptor`, as a type argument.
    Register<Adapter_Protobuf1>("Adapter_Protobuf1");
    TypeOf<Adapter_Protobuf1::Adaptor>();
    RegisterGenericTypes();
}

}  // namespace Zarn
