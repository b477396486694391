#include "platform/device/audio/Mixer.h"

#include <algorithm>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "platform/base/Log.h"
#include "platform/base/Thread.h"
#include "platform/base/maths/Maths.h"

namespace Zarn::Platform {
namespace {

constexpr int kFramesPerSecond = 44100;
constexpr int kSpeakers = 2;
constexpr int kBufferFrames = 1024;
constexpr int kAllChannels = -1;

/// Without a card, ALSA would fill standard error, which carries the log, with lines of its own.
void QuietenSoundSystem() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    struct Silent {
        static void Ignore(const char*, int, const char*, int, const char*, ...) {}
    };
    if (void* setHandler = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))
        reinterpret_cast<int (*)(Handler)>(setHandler)(&Silent::Ignore);
}

bool OpenOutput() {
    // No change of format is allowed, so every clip is decoded to the same one whatever the card.
    return Mix_OpenAudioDevice(kFramesPerSecond, AUDIO_S16SYS, kSpeakers, kBufferFrames, nullptr, 0) == 0;
}

void ReleaseDriver() {
    // Releasing one that never started would take the event system from under the window.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int ToMixerVolume(float volume) {
    return Maths::RoundToInt(Maths::Clamp01(volume) * MIX_MAX_VOLUME);
}

}  // namespace

Samples::Samples(std::string_view fileBytes) : m_chunk(nullptr, &Mix_FreeChunk) {
    // The library would try every decoder that it has.
    if (!fileBytes.starts_with("RIFF") && !fileBytes.starts_with("OggS")) throw FormatError("Neither WAV nor Ogg.");
    m_chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size())), 1));
    if (!m_chunk) {
        std::string error = std::string("Broken sound: ") + SDL_GetError();
        // The library keeps each thread's error text in storage that it frees only for the threads that it started
        // itself, and clips are decoded on the loader's. The main thread's storage also holds the drawing context.
        if (!Thread::IsMain()) SDL_TLSCleanup();
        throw FormatError(std::move(error));
    }
    m_seconds = static_cast<double>(m_chunk->alen) / (kFramesPerSecond * kSpeakers * sizeof(std::int16_t));
}

Mixer::Mixer() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuietenSoundSystem();
    m_isOpen = OpenOutput();
    if (!m_isOpen) {
        Log::Info(std::string("No sound output: ") + SDL_GetError());
        ReleaseDriver();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        m_isOpen = OpenOutput();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
}

Mixer::~Mixer() {
    if (m_isOpen) Mix_CloseAudio();
    Mix_Quit();
    ReleaseDriver();
}

Mixer::Voice Mixer::Play(const Samples& samples, float volume, bool repeat) {
    if (!m_isOpen) return 0;
    const int channel = FreeChannel();
    Mix_Volume(channel, ToMixerVolume(volume));
    Mix_PlayChannel(channel, samples.m_chunk.get(), repeat ? -1 : 0);
    return m_channels[channel] = ++m_lastVoice;
}

void Mixer::SetVolume(Voice voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, ToMixerVolume(volume));
}

void Mixer::Stop(Voice voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void Mixer::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input || !m_isOpen || m_isPaused == Engine::Current().isPaused()) return;
    m_isPaused = !m_isPaused;
    (m_isPaused ? Mix_Pause : Mix_Resume)(kAllChannels);
}

int Mixer::ChannelOf(Voice voice) const {
    const auto found = std::ranges::find(m_channels, voice);
    return voice == 0 || found == m_channels.end() ? -1 : static_cast<int>(found - m_channels.begin());
}

int Mixer::FreeChannel() {
    const int count = static_cast<int>(m_channels.size());
    for (int channel = 0; channel < count; ++channel) {
        if (!Mix_Playing(channel)) return channel;
    }
    m_channels.resize(Mix_AllocateChannels(count + MIX_CHANNELS));
    return count;
}

}  // namespace Zarn::Platform
