#pragma once

#include "platform/motion/tweens/TweenState.h"

namespace Zarn::Platform {

/// A tween that shows other tweens, each from its own starting time.
class TweenSequence : public TweenState {
public:
    /// Sequences are walked recursively, so their nesting has a limit.
    static constexpr int kMaxDepth = 64;

    TweenSequence() { ease = Ease::Linear; }

    /// Raises `InvalidOperationError` unless both are fresh: not begun, not killed, not inside a sequence.
    void Insert(float start, const std::shared_ptr<TweenState>& tween);
    void Append(const std::shared_ptr<TweenState>& tween);
    void Join(const std::shared_ptr<TweenState>& tween) { Insert(m_lastAppendedAt, tween); }

    /// A tween that changes nothing for that long.
    static std::shared_ptr<TweenState> Interval(float seconds);

    void Release() override;

private:
    struct Entry {
        float start;  ///< After the tween's delay.
        std::shared_ptr<TweenState> tween;
    };

    void Show(float time) override;
    void ShowStart() override;
    void WrapAround() override;
    void OnKilled() override;

    std::vector<Entry> m_entries;  ///< By their start.
    float m_lastAppendedAt = 0;
    float m_shownTime = 0;
    int m_depth = 1;
};

}  // namespace Zarn::Platform
