/*
 * Takes a clip's length from its decoded samples and reflects it as a property without a setter.
 */
#include "platform/device/audio/AudioClip.h"

#include "platform/device/audio/Mixer.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

float AudioClip::length() const {
    return static_cast<float>(m_samples->seconds());
}

void AudioClip::Describe(TypeBuilder<AudioClip>& type) {
    type.Base<Object>().Property("length", &AudioClip::length);
}

}  // namespace Zarn::Platform
