/*
 * Describes the types of the whole program by calling each folder's registration function in turn.
 * The platform folders come first and the folders built on them follow, with startup last.
 */
#include "startup/AllTypes.h"

#include <mutex>

#include "content/Registration.h"
#include "core/Registration.h"
#include "gameplay/Registration.h"
#include "net/Registration.h"
#include "platform/assets/Registration.h"
#include "platform/canvas/Registration.h"
#include "platform/device/Registration.h"
#include "platform/motion/Registration.h"
#include "platform/physics/Registration.h"
#include "platform/reflect/Registration.h"
#include "platform/render/Registration.h"
#include "platform/runtime/Registration.h"
#include "platform/scene/Registration.h"
#include "platform/web/Registration.h"
#include "script/Registration.h"
#include "startup/Registration.h"
#include "ui/Registration.h"

namespace Zarn {

void RegisterAllTypes() {
    // Later calls return at once, and a call made during the first one from another thread waits
    // until it is done. If a registration throws, the flag stays unset and the next call starts
    // again from the first folder.
    static std::once_flag once;
    // In the order of the folders, so that a base is described before what derives from it.
    std::call_once(once, [] {
        Platform::RegisterBaseTypes();
        Platform::RegisterSceneTypes();
        Platform::RegisterDeviceTypes();
        Platform::RegisterWebTypes();
        Platform::RegisterAssetTypes();
        Platform::RegisterRenderTypes();
        Platform::RegisterMotionTypes();
        Platform::RegisterPhysicsTypes();
        Platform::RegisterCanvasTypes();
        Platform::RegisterRuntimeTypes();

        RegisterCoreTypes();
        RegisterContentTypes();
        RegisterScriptTypes();
        RegisterNetTypes();
        RegisterUITypes();
        RegisterGameplayTypes();
        RegisterStartupTypes();
    });
}

}  // namespace Zarn
