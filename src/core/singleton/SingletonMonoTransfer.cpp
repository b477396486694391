/*
 * Registers the name list and the setters for script code. The stored callbacks themselves are not
 * registered, so scripts replace them only through the setters.
 */
#include "core/singleton/SingletonMonoTransfer.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void SingletonMonoTransfer::Describe(TypeBuilder<SingletonMonoTransfer>& type) {
    using T = SingletonMonoTransfer;
    type.Base<Component>()
        .Field("m_allSingleonName", &T::m_allSingleonName)
        .Method("SetFrame", &T::SetFrame)
        .Method("SetPhysicsStep", &T::SetPhysicsStep)
        .Method("SetLateStep", &T::SetLateStep)
        .Method("SetOnDestroyed", &T::SetOnDestroyed)
        .Method("SetOnQuit", &T::SetOnQuit)
        .Method("SetOnPause", &T::SetOnPause);
}

}  // namespace Zarn
