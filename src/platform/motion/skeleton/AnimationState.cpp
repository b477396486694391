/*
 * Plays skeleton clips on a fixed set of tracks, keeping each entry's clock, posing the skeleton
 * from it and raising events for the moments it passed. `Advance` makes two passes over a snapshot
 * of the tracks: the first moves clocks and applies clips in rising track order, the second calls
 * `Report`. Listeners therefore run only once the whole pose is done, and may set or clear tracks
 * while they run.
 */
#include "platform/motion/skeleton/AnimationState.h"

#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

template <class T>
void DescribeEvents(TypeBuilder<T>& type) {
    type.Field("onComplete", &T::onComplete).Field("onEvent", &T::onEvent);
}

}  // namespace

void TrackEvents::ClearListeners() {
    onComplete.Clear();
    onEvent.Clear();
}

void TrackEntry::Describe(TypeBuilder<TrackEntry>& type) {
    DescribeEvents(type);
    type.Field("loop", &TrackEntry::loop)
        .Field("timeScale", &TrackEntry::timeScale)
        .Property("name", &TrackEntry::name)
        .Property("trackIndex", &TrackEntry::trackIndex)
        .Property("trackTime", &TrackEntry::trackTime)
        .Property("animationEnd", &TrackEntry::animationEnd);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const auto clip = m_rig->clips.find(name);
    if (clip == m_rig->clips.end()) throw KeyNotFoundError("The skeleton has no animation " + name + ".");
    // Comes after the lookup, so that an unknown name leaves the present entry playing.
    ClearTrack(track);
    // The pointer aims at the clip but shares ownership of the whole rig, so the clip lives as
    // long as the entry does.
    return m_tracks[track] =
               std::make_shared<TrackEntry>(std::shared_ptr<const SkeletonClip>(m_rig, &clip->second), track, loop);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    return m_tracks[CheckIndex(track, m_tracks.size())];
}

void AnimationState::ClearTrack(int track) {
    // The track is emptied first; an entry that a caller still holds stays readable but reports
    // nothing more.
    if (const auto entry = std::exchange(m_tracks[CheckIndex(track, m_tracks.size())], nullptr))
        entry->ClearListeners();
}

void AnimationState::ClearTracks() {
    for (int track = 0; track < kTrackCount; ++track) ClearTrack(track);
}

void AnimationState::Advance(float seconds, Skeleton& skeleton) {
    // A copy, so that an entry which a listener sets waits for the next step.
    const auto tracks = m_tracks;
    for (const auto& entry : tracks) {
        if (!entry) continue;
        const float step = seconds * entry->timeScale;
        // A zero, negative, infinite or NaN step leaves the clock alone, so a track never runs
        // backwards; the pose is applied all the same.
        if (step > 0 && std::isfinite(step)) entry->m_trackTime += step;
        const double end = entry->animationEnd();
        // With a length of 2 and a track time of 5, a looping entry is posed at 1 and another
        // holds at 2. Testing `end > 0` keeps `fmod` from yielding NaN for an empty clip.
        const double time =
            entry->loop && end > 0 ? std::fmod(entry->m_trackTime, end) : std::min(entry->m_trackTime, end);
        skeleton.Apply(*entry->m_clip, static_cast<float>(time));
    }
    for (const auto& entry : tracks) {
        if (entry) Report(entry);
    }
}

void AnimationState::Report(const std::shared_ptr<TrackEntry>& entry) {
    const double now = entry->m_trackTime;
    // The mark moves before any listener runs, so a nested `Advance` does not report the same
    // stretch again.
    const double since = std::exchange(entry->m_reportedUntil, now);
    const double length = entry->animationEnd();
    const auto raise = [&](double at, auto event, const auto&... arguments) {
        // The stretch excludes its start and includes its end, so a moment on the border of two
        // steps is raised once. The track is looked up each time because an earlier listener may
        // have replaced this entry, which silences the rest.
        if (at <= since || at > now || m_tracks[entry->trackIndex()] != entry) return;
        // Guarded apart, so that a throwing entry listener does not keep the state's listeners
        // from running.
        Guarded([&] { ((*entry).*event)(entry, arguments...); }, LogKind::Exception);
        Guarded([&] { (this->*event)(entry, arguments...); }, LogKind::Exception);
    };
    const auto raiseEvents = [&](double runStart) {
        for (const AnimationEvent& event : entry->m_clip->events)
            raise(runStart + event.time, &TrackEvents::onEvent, event);
    };
    // The initial mark of -1 is lifted to 0 here, so the first step belongs to the first run.
    const auto startOfRun = [&](double time) {
        return entry->loop && length > 0 ? std::floor(std::max(time, 0.0) / length) * length : 0;
    };

    // For a length of 2 and a step from 1.5 to 2.5, this raises events after 1.5 in the first run,
    // then completion at 2, then events from 2 to 2.5 in the next run. Runs lying wholly inside
    // one long step are passed over.
    raiseEvents(startOfRun(since));
    raise(startOfRun(since) + length, &TrackEvents::onComplete);
    if (startOfRun(now) > startOfRun(since)) raiseEvents(startOfRun(now));
}

void AnimationState::Describe(TypeBuilder<AnimationState>& type) {
    DescribeEvents(type);
    type.Method("SetAnimation", &AnimationState::SetAnimation)
        .Method("GetCurrent", &AnimationState::GetCurrent)
        .Method("ClearTrack", &AnimationState::ClearTrack)
        .Method("ClearTracks", &AnimationState::ClearTracks);
}

}  // namespace Zarn::Platform
