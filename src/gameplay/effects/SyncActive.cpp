/*
 * Passes its own enabling and disabling on to a list of objects, inverted if isReverse is set.
 */
#include "gameplay/effects/SyncActive.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void SyncActive::SetAll(bool active) const {
    // Loops over a copy, because switching an object can run code that changes the list.
    for (const Ref<SceneObject>& object : std::vector(sceneObjects)) {
        if (object) object->SetActive(active);
    }
}

void SyncActive::Describe(TypeBuilder<SyncActive>& type) {
    type.Base<Component>().Field("sceneObjects", &SyncActive::sceneObjects).Field("isReverse", &SyncActive::isReverse);
}

}  // namespace Zarn
