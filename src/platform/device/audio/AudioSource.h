#pragma once

#include <cstdint>

#include "platform/base/time/Stopwatch.h"
#include "platform/device/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace Zarn::Platform {

/// Plays one clip at a time. Whether it is playing follows the engine's clock and not the sound card's, so game logic
/// runs the same with any card or none. Main thread only.
class AudioSource : public Component {
public:
    bool repeat = false;      ///< Read by `Play`.
    bool playAtStart = true;  ///< Plays whenever it is enabled with a clip.

    const Ref<AudioClip>& clip() const { return m_clip; }
    /// Another clip stops the source.
    void set_clip(Ref<AudioClip> clip);
    float volume() const { return m_volume; }
    /// From 0 to 1.
    void set_volume(float volume);

    bool isPlaying() const;
    /// From the beginning. Without a clip, or while disabled, it does nothing.
    void Play();
    void Stop();

    static void Describe(TypeBuilder<AudioSource>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }
    void OnPause(bool paused) override;

private:
    Ref<AudioClip> m_clip;
    float m_volume = 1;
    std::uint64_t m_voice = 0;
    bool m_isStarted = false;
    bool m_isRepeating = false;
    Stopwatch m_played;
};

}  // namespace Zarn::Platform
