/*
 * Starts and stops a clip on the mixer while a stopwatch of its own decides whether it counts as
 * playing.
 */
#include "platform/device/audio/AudioSource.h"

#include "platform/base/maths/Maths.h"
#include "platform/device/audio/Mixer.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void AudioSource::set_clip(Ref<AudioClip> clip) {
    // Stops before the exchange, because `isPlaying` measures against the length of the old clip.
    if (clip != m_clip) Stop();
    m_clip = std::move(clip);
}

void AudioSource::set_volume(float volume) {
    m_volume = Maths::Clamp01(volume);
    if (m_voice) Engine::Service<Mixer>().SetVolume(m_voice, m_volume);
}

bool AudioSource::isPlaying() const {
    // A clip of 2 seconds is playing at 1.9 and no longer at 2.0, though `m_isStarted` stays set.
    // Changing `repeat` midway has no effect, as `Play` took a copy.
    return m_isStarted && m_clip && (m_isRepeating || m_played.ElapsedSeconds() < m_clip->length());
}

void AudioSource::Play() {
    Stop();
    if (!m_clip || !isActiveAndEnabled()) return;
    m_isStarted = true;
    m_isRepeating = repeat;
    m_played.Restart();
    // The voice is 0 when the mixer has no output; the stopwatch runs all the same.
    m_voice = Engine::Service<Mixer>().Play(m_clip->samples(), m_volume, repeat);
}

void AudioSource::Stop() {
    // The card lags behind the clock: a clip whose time is up is left to ring out.
    if (isPlaying()) Engine::Service<Mixer>().Stop(m_voice);
    m_isStarted = false;
    m_voice = 0;
}

void AudioSource::OnEnabled() {
    if (playAtStart) Play();
}

void AudioSource::OnPause(bool paused) {
    // Only the clock is held here; the mixer pauses its channels itself.
    paused ? m_played.Stop() : m_played.Start();
}

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Base<Component>()
        .Field("repeat", &AudioSource::repeat)
        .Field("playAtStart", &AudioSource::playAtStart)
        .Property("clip", &AudioSource::clip, &AudioSource::set_clip)
        .Property("volume", &AudioSource::volume, &AudioSource::set_volume)
        .Property("isPlaying", &AudioSource::isPlaying)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace Zarn::Platform
