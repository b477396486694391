/*
 * Plays child tweens on one shared timeline. `Insert` takes a fresh tween away from the runner and
 * files it by its start, and `Show` then seeks each child to the sequence's time minus that start.
 * Rewinding, killing and releasing are passed on to the children.
 */
#include "platform/motion/tweens/TweenSequence.h"

#include <algorithm>
#include <ranges>

#include "platform/base/Errors.h"

namespace Zarn::Platform {
namespace {

struct Pause : TweenState {
    void Show(float) override {}
    void ShowStart() override {}
};

bool IsFresh(const TweenState& tween) {
    return !tween.hasBegun && !tween.isKilled && !tween.isNested;
}

}  // namespace

std::shared_ptr<TweenState> TweenSequence::Interval(float seconds) {
    auto pause = std::make_shared<Pause>();
    pause->duration = seconds > 0 ? seconds : 0;
    return pause;
}

void TweenSequence::Append(const std::shared_ptr<TweenState>& tween) {
    // Read first, because `Insert` moves `duration`. In a sequence of 2 seconds, a tween of 3
    // starts at 2 and stretches it to 5, and a later `Join` also starts at 2.
    const float start = duration;
    Insert(start, tween);
    m_lastAppendedAt = start;
}

void TweenSequence::Insert(float start, const std::shared_ptr<TweenState>& tween) {
    if (!tween || tween.get() == this || !IsFresh(*tween) || !IsFresh(*this))
        throw InvalidOperationError("Only a tween that has not started can enter a sequence that has not.");
    if (const auto* inner = dynamic_cast<TweenSequence*>(tween.get())) {
        // A nested sequence accepts no more entries, so the inner depth is final here and need not
        // be followed upwards later.
        if (inner->m_depth >= kMaxDepth) throw InvalidOperationError("The sequences are nested too deeply.");
        m_depth = std::max(m_depth, inner->m_depth + 1);
    }

    tween->isNested = true;
    // The sequence alone moves the child now, and a completed child must stay alive to be rewound.
    tween->isPlaying = tween->killsItself = false;
    // An endless child would make the duration infinite, so its -1 becomes one loop.
    tween->loops = std::max(tween->loops, 1);
    start = (start > 0 ? start : 0) + tween->delay;
    // The upper bound keeps tweens with equal starts in the order they were inserted.
    m_entries.insert(std::ranges::upper_bound(m_entries, start, {}, &Entry::start), {start, tween});
    duration = std::max(duration, start + tween->totalDuration());
}

void TweenSequence::Show(float time) {
    if (ease != Ease::Linear) time = ProgressAt(time) * duration;
    // Compared after easing, since an ease can run backwards while the sequence itself runs
    // forwards.
    const bool goesBack = time < std::exchange(m_shownTime, time);
    if (goesBack) {
        // Latest first, so that where several children change one value, the earliest child's
        // starting value is written last.
        for (const auto& [start, tween] : m_entries | std::views::reverse) {
            if (start > time) tween->Rewind();
        }
    }
    for (const auto& [start, tween] : m_entries) {
        if (start > time || isKilled) break;
        // A completed child is left alone while time stays past its end, so its callbacks do not
        // repeat. For a child from 1 to 3, going back from 5 to 4 skips it, but going back to 2
        // seeks it to 1.
        const bool staysComplete = tween->isComplete && time >= start + tween->totalDuration();
        if (!staysComplete && (goesBack || !tween->isComplete)) tween->Seek(time - start);
    }
}

void TweenSequence::ShowStart() {
    m_shownTime = 0;
    for (const Entry& entry : m_entries | std::views::reverse) entry.tween->Rewind();
}

void TweenSequence::WrapAround() {
    // Children that the last frame did not reach still get to their end before all are rewound.
    Show(duration);
    ShowStart();
}

void TweenSequence::OnKilled() {
    for (const Entry& entry : m_entries) entry.tween->Kill();
}

void TweenSequence::Release() {
    TweenState::Release();
    for (const Entry& entry : std::exchange(m_entries, {})) entry.tween->Release();
}

}  // namespace Zarn::Platform
