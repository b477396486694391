#include "gameplay/effects/Delay.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {

void Delay::OnEnabled() {
    if (std::exchange(m_isHiding, true)) return;
    sceneObject()->SetActive(false);
    Invoke("DelayFunc", delayTime);
}

void Delay::DelayFunc() {
    // In this order, so that the activation does not start another delay.
    sceneObject()->SetActive(true);
    m_isHiding = false;
}

void Delay::Describe(TypeBuilder<Delay>& type) {
    type.Base<Component>().Field("delayTime", &Delay::delayTime).Method("DelayFunc", &Delay::DelayFunc);
}

}  // namespace Zarn
