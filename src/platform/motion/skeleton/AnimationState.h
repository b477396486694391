#pragma once

#include <array>

#include "platform/base/Event.h"
#include "platform/motion/skeleton/Skeleton.h"

namespace Zarn::Platform {

class TrackEntry;

/// What one entry, or every entry of a state, reports. What a listener throws is logged.
struct TrackEvents {
    /// At the end of each run; at most once in a step.
    Event<std::shared_ptr<TrackEntry>> onComplete;
    Event<std::shared_ptr<TrackEntry>, AnimationEvent> onEvent;

    void ClearListeners();
};

/// One animation on one track. It loses its listeners when it leaves the track.
class TrackEntry : public TrackEvents {
public:
    TrackEntry(std::shared_ptr<const SkeletonClip> clip, int track, bool loops)
        : loop(loops), m_clip(std::move(clip)), m_trackIndex(track) {}

    bool loop;
    float timeScale = 1;

    const std::string& name() const { return m_clip->name; }
    int trackIndex() const { return m_trackIndex; }
    /// Seconds since it began.
    double trackTime() const { return m_trackTime; }
    /// The length of one run.
    float animationEnd() const { return m_clip->duration; }

    static void Describe(TypeBuilder<TrackEntry>& type);

private:
    friend class AnimationState;

    std::shared_ptr<const SkeletonClip> m_clip;
    int m_trackIndex;
    double m_trackTime = 0;
    double m_reportedUntil = -1;  ///< Before 0, so that what happens at 0 is reported.
};

/// The animations that play on a skeleton. A higher track has the last word on what it moves. Main thread only.
class AnimationState : public TrackEvents {
public:
    static constexpr int kTrackCount = 8;

    explicit AnimationState(std::shared_ptr<const Rig> rig) : m_rig(std::move(rig)) {}

    /// Replaces what the track plays. Raises `KeyNotFoundError` for an animation that the skeleton lacks.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    /// The skeleton stays as it was last posed.
    void ClearTrack(int track);
    void ClearTracks();

    /// Poses the skeleton, and then reports what happened on the way.
    void Advance(float seconds, Skeleton& skeleton);

    static void Describe(TypeBuilder<AnimationState>& type);

private:
    void Report(const std::shared_ptr<TrackEntry>& entry);

    std::shared_ptr<const Rig> m_rig;
    std::array<std::shared_ptr<TrackEntry>, kTrackCount> m_tracks;
};

}  // namespace Zarn::Platform
