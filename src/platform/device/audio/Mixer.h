#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/loop/Engine.h"

struct Mix_Chunk;

namespace Zarn::Platform {

/// Decoded sound in the mixer's format. Freeing it silences the voices that play it.
class Samples {
public:
    /// WAV or Ogg Vorbis; raises `FormatError`. Any thread, once the `Mixer` exists.
    explicit Samples(std::string_view fileBytes);

    double seconds() const { return m_seconds; }

private:
    friend class Mixer;

    std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> m_chunk;
    double m_seconds = 0;
};

/// The sound output. Without a sound card it mixes into nothing, so the game runs the same, silently. Main thread only.
class Mixer : public EngineService {
public:
    /// One playing of a sound; 0 is none. Calls for one that has ended do nothing.
    using Voice = std::uint64_t;

    Mixer();
    ~Mixer() override;

    Voice Play(const Samples& samples, float volume, bool repeat);
    void SetVolume(Voice voice, float volume);
    void Stop(Voice voice);

    /// Holds the sound while the app is paused.
    void OnPhase(FramePhase phase) override;

private:
    int ChannelOf(Voice voice) const;
    int FreeChannel();

    std::vector<Voice> m_channels;
    Voice m_lastVoice = 0;
    bool m_isOpen = false;
    bool m_isPaused = false;
};

}  // namespace Zarn::Platform
