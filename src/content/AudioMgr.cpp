/*
 * Plays music on one source and effects on a pool that grows on demand. `PlayEffAudio` moves a
 * source from the unused list to the playing one; `Reclaim` moves it back, either through the
 * completion action once the late step finds the clip finished, or directly when a caller stops
 * it. A source's volume is the stored one, or 0 while its switch is off. The setters for volumes
 * and switches apply a value at once and also write it to the preferences.
 */
#include "content/AudioMgr.h"

#include <algorithm>

#include "platform/device/Preferences.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {
namespace {

constexpr const char* kMusicSwitchKey = "BGM_AUDIO_ON_OFF";
constexpr const char* kEffectSwitchKey = "EFFECT_AUDIO_ON_OFF";
constexpr const char* kMusicVolumeKey = "BGM_AUDIO_VOLUME";
constexpr const char* kEffectVolumeKey = "EFFECT_AUDIO_VOLUME";
constexpr float kInaudible = 0.001f;

float SavedVolume(const char* key) {
    // Only audible or silent survives a restart: a saved 0.4 comes back as 1, a saved 0.0005 as 0,
    // and a missing value as 1.
    return Preferences::GetFloat(key, 1) > kInaudible ? 1 : 0;
}

bool SavedSwitch(const char* key) {
    // A missing switch counts as on, and a number other than 1 as off.
    return Preferences::GetInt(key, 1) == 1;
}

Ref<AudioSource> AddSource() {
    Ref<AudioSource> source = AudioMgr::hostObject()->AddComponent<AudioSource>();
    source->playAtStart = false;
    return source;
}

}  // namespace

void AudioMgr::PlayingAudioSource::PlayAudio(const Ref<AudioClip>& clip, float volume, Action onComplete) {
    // `Clear` leaves the source disabled, so it has to be enabled before it can play again. An
    // action still waiting from an earlier clip is replaced without being run.
    m_audioSource->set_enabled(true);
    m_audioSource->Stop();
    m_playComplete = std::move(onComplete);
    m_audioSource->set_clip(clip);
    m_audioSource->set_volume(volume);
    m_audioSource->repeat = false;
    m_audioSource->Play();
}

void AudioMgr::PlayingAudioSource::Clear() {
    m_playComplete = nullptr;
    m_audioSource->set_clip(nullptr);
    m_audioSource->set_enabled(false);
}

void AudioMgr::PlayingAudioSource::OnFinishCheck() {
    if (m_audioSource->isPlaying()) return;
    // The action is copied and the source cleared before the action runs, because it may start a
    // new clip on this very source, which clearing afterwards would cut off.
    const Action onComplete = m_playComplete;
    Clear();
    if (onComplete) onComplete();
}

void AudioMgr::PlayingAudioSource::Describe(TypeBuilder<PlayingAudioSource>& type) {
    type.Property("audioSource", &PlayingAudioSource::audioSource)
        .Method("PlayAudio", &PlayingAudioSource::PlayAudio)
        .Method("Clear", &PlayingAudioSource::Clear)
        .Method("OnFinishCheck", &PlayingAudioSource::OnFinishCheck);
}

void AudioMgr::OnCreate() {
    // The source comes first, so that the setters below can reach it. They save what they restore,
    // so a stored volume of 0.4 is overwritten with 1 here.
    m_bgmSource = AddSource();
    set_BgVolume(SavedVolume(kMusicVolumeKey));
    set_EffectVolmue(SavedVolume(kEffectVolumeKey));
    set_BGM_ON_OFF(SavedSwitch(kMusicSwitchKey));
    set_EFF_ON_OFF(SavedSwitch(kEffectSwitchKey));
}

// With A, B and C playing and A finished, B moves to index 0 while the loop goes on to C at index
// 1. The size is read anew each time, since completion actions may change the list, and the copied
// pointer holds the source meanwhile.
void AudioMgr::OnLateStep() {
    // A finished source leaves the list, and the one that moves into its place waits for the next frame.
    for (std::size_t index = 0; index < m_playingAudioList.size(); ++index)
        Effect(m_playingAudioList[index])->OnFinishCheck();
}

void AudioMgr::set_BGM_ON_OFF(bool on) {
    m_bgmON_OFF = on;
    ApplyMusicVolume();
    Preferences::SetInt(kMusicSwitchKey, on);
}

void AudioMgr::set_EFF_ON_OFF(bool on) {
    m_effON_OFF = on;
    ApplyEffectVolume();
    Preferences::SetInt(kEffectSwitchKey, on);
}

void AudioMgr::set_BgVolume(float volume) {
    m_bgmVolume = volume;
    ApplyMusicVolume();
    Preferences::SetFloat(kMusicVolumeKey, volume);
}

void AudioMgr::set_EffectVolmue(float volume) {
    m_effVolume = volume;
    ApplyEffectVolume();
    Preferences::SetFloat(kEffectVolumeKey, volume);
}

void AudioMgr::ApplyMusicVolume() {
    if (m_bgmSource) m_bgmSource->set_volume(m_bgmON_OFF ? m_bgmVolume : 0);
}

void AudioMgr::ApplyEffectVolume() {
    // Unused sources are set too, which does no harm: `PlayEffAudio` passes the volume again for
    // each clip.
    for (const Effect& effect : m_effects) effect->audioSource()->set_volume(m_effON_OFF ? m_effVolume : 0);
}

void AudioMgr::PlayBGMAudio(const Ref<AudioClip>& clip) {
    // A null clip leaves the current music running. The same clip does start again if it has
    // stopped.
    if (!clip || (m_bgmSource->clip() == clip && m_bgmSource->isPlaying())) return;
    m_bgmSource->set_clip(clip);
    m_bgmSource->repeat = true;
    ApplyMusicVolume();
    m_bgmSource->Play();
}

AudioMgr::Effect AudioMgr::PlayEffAudio(const Ref<AudioClip>& clip) {
    // A new source is made only when none is unused; otherwise the one that has waited longest is
    // taken.
    if (m_unusedEffAudioSourceList.empty())
        m_unusedEffAudioSourceList.push_back(m_effects.emplace_back(std::make_shared<PlayingAudioSource>(AddSource())));
    Effect effect = m_playingAudioList.emplace_back(m_unusedEffAudioSourceList.front());
    m_unusedEffAudioSourceList.erase(m_unusedEffAudioSourceList.begin());
    // The source keeps this action, so the action refers to it weakly. A strong pointer would make
    // the source own itself until the action is dropped.
    effect->PlayAudio(clip, m_effON_OFF ? m_effVolume : 0,
                      {this, [this, self = std::weak_ptr(effect)] { Reclaim(self.lock()); }});
    return effect;
}

void AudioMgr::StopAudio(const Effect& source) {
    if (!source) throw NullReferenceError("There is no source to stop.");
    source->Clear();
    // `Clear` has dropped the completion action that would have done this.
    Reclaim(source);
}

void AudioMgr::StopEffAudio() {
    m_playingAudioList.clear();
    // The whole pool becomes unused at once, so no source needs `Reclaim`, and no completion
    // action runs.
    m_unusedEffAudioSourceList = m_effects;
    for (const Effect& effect : m_effects) effect->Clear();
}

void AudioMgr::Reclaim(const Effect& source) {
    std::erase(m_playingAudioList, source);
    // A source may be stopped twice. Listed twice, it would be handed to two callers of
    // `PlayEffAudio` at the same time.
    if (std::ranges::count(m_unusedEffAudioSourceList, source) == 0) m_unusedEffAudioSourceList.push_back(source);
}

void AudioMgr::Describe(TypeBuilder<AudioMgr>& type) {
    DescribeSingleton(type)
        .Property("BGMAudioSource", &AudioMgr::BGMAudioSource)
        .Property("EFFAudioSourceList", &AudioMgr::EFFAudioSourceList)
        .Property("BGM_ON_OFF", &AudioMgr::BGM_ON_OFF, &AudioMgr::set_BGM_ON_OFF)
        .Property("EFF_ON_OFF", &AudioMgr::EFF_ON_OFF, &AudioMgr::set_EFF_ON_OFF)
        .Property("BgVolume", &AudioMgr::BgVolume, &AudioMgr::set_BgVolume)
        .Property("EffectVolmue", &AudioMgr::EffectVolmue, &AudioMgr::set_EffectVolmue)
        .Method("PlayBGMAudio", &AudioMgr::PlayBGMAudio)
        .Method("StopBGMAudio", &AudioMgr::StopBGMAudio)
        .Method("PlayEffAudio", &AudioMgr::PlayEffAudio)
        .Method("StopAudio", &AudioMgr::StopAudio)
        .Method("StopEffAudio", &AudioMgr::StopEffAudio);
}

}  // namespace Zarn
