/*
 * Marks the scene object as persistent on creation, then destroys only this component, whose work
 * is done.
 */
#include "core/singleton/DontDestroy.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {

void DontDestroy::OnCreate() {
    sceneObject()->KeepAcrossScenes();
    Destroy(this);
}

void DontDestroy::Describe(TypeBuilder<DontDestroy>& type) {
    type.Base<Component>();
}

}  // namespace Zarn
