#include "core/Registration.h"

#include "core/GameAction.h"
#include "core/LogOut.h"
#include "core/NotifyObserver.h"
#include "core/SeverData.h"
#include "core/collections/SortTools.h"
#include "core/json/Jn.h"
#include "core/pools/ReferencePool.h"
#include "core/scheduling/FrameCounterMgr.h"
#include "core/scheduling/ThreadMgr.h"
#include "core/scheduling/TimerMgr.h"
#include "core/singleton/DontDestroy.h"
#include "core/singleton/GameSingletonGroup.h"
#include "core/singleton/SingletonMonoTransfer.h"
#include "core/tools/Tools.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void RegisterCoreTypes() {
    Register<SingleMain::Singleton>("SingletonMono");
    Register<GameSingletonGroup>("GameSingletonGroup");
    Register<SingletonMonoTransfer>("SingletonMonoTransfer");
    Register<DontDestroy>("DontDestroy");
    Register<GameAction>("GameAction");
    Register<NotifyObserver>("NotifyObserver");
    Register<SeverData>("SeverData");

    RegisterEnum<FCMUpdateType>("FCMUpdateType", {{"Frame", FCMUpdateType::Frame},
                                                  {"PhysicsStep", FCMUpdateType::PhysicsStep},
                                                  {"LateStep", FCMUpdateType::LateStep}});
    Register<FrameCounterMgr>("FrameCounterMgr");
    Register<TimerMgr>("TimerMgr");
    Register<ThreadMgr>("ThreadMgr");

    Register<SortTools::SortNode>("SortNode");
    Register<SortTools::SortTools>("SortTools");
    Register<IReference>("IReference").Method("Clear", &IReference::Clear);
    Register<ReferencePool>("ReferencePool");
    Register<Jn>("Jn");
    Register<LogOut>("LogOut");
    Register<Tools>("Tools");
}

}  // namespace Zarn
