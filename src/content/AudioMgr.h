#pragma once

#include <memory>
#include <vector>

#include "core/singleton/SingletonMono.h"
#include "platform/device/audio/AudioSource.h"

namespace Zarn {

/// Music on one repeating source and effects on a pool of others, with a switch and a volume for each that are kept in
/// the preferences. What is switched off still plays, at volume 0. Main thread only.
class AudioMgr : public SingletonMono<AudioMgr> {
public:
    /// One source of the pool. After its clip has ended it may be playing another caller's.
    class PlayingAudioSource {
    public:
        explicit PlayingAudioSource(Ref<AudioSource> source) : m_audioSource(std::move(source)) {}

        const Ref<AudioSource>& audioSource() const { return m_audioSource; }
        void PlayAudio(const Ref<AudioClip>& clip, float volume, Action onComplete);
        /// Stops without running the completion action.
        void Clear();
        void OnFinishCheck();

        static void Describe(TypeBuilder<PlayingAudioSource>& type);

    private:
        Ref<AudioSource> m_audioSource;
        Action m_playComplete;
    };
    using Effect = std::shared_ptr<PlayingAudioSource>;

    const Ref<AudioSource>& BGMAudioSource() const { return m_bgmSource; }
    /// Every effect source ever made.
    const std::vector<Effect>& EFFAudioSourceList() const { return m_effects; }

    bool BGM_ON_OFF() const { return m_bgmON_OFF; }
    void set_BGM_ON_OFF(bool on);
    bool EFF_ON_OFF() const { return m_effON_OFF; }
    void set_EFF_ON_OFF(bool on);
    /// After a restart either volume is full, or silent if it was.
    float BgVolume() const { return m_bgmVolume; }
    void set_BgVolume(float volume);
    float EffectVolmue() const { return m_effVolume; }
    void set_EffectVolmue(float volume);

    /// The clip that is playing already is not started over.
    void PlayBGMAudio(const Ref<AudioClip>& clip);
    void StopBGMAudio() { m_bgmSource->Stop(); }
    Effect PlayEffAudio(const Ref<AudioClip>& clip);
    void StopAudio(const Effect& source);
    void StopEffAudio();

    static void Describe(TypeBuilder<AudioMgr>& type);

private:
    void OnCreate() override;
    void OnLateStep() override;
    void ApplyMusicVolume();
    void ApplyEffectVolume();
    void Reclaim(const Effect& source);

    Ref<AudioSource> m_bgmSource;
    std::vector<Effect> m_effects;
    std::vector<Effect> m_playingAudioList;
    std::vector<Effect> m_unusedEffAudioSourceList;
    bool m_bgmON_OFF = false;
    bool m_effON_OFF = false;
    float m_bgmVolume = 0;
    float m_effVolume = 0;
};

}  // namespace Zarn
