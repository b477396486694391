#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "gameplay/numbers/AnimTextNumber.h"
#include "platform/motion/tweens/TweenAnimation.h"

namespace Zarn {

/// A floating combat number: revealed, held for a moment and hidden again. Its template has a descendant "Number" (see
/// `AnimTextNumber`), without which it does nothing, and a `TweenAnimation` that hides a `Separate` text. Main thread
/// only.
class AnimText : public Component {
public:
    enum class Type {
        Separate,  ///< One object per character, shown one after another.
        Merge,     ///< One object for the whole text.
    };
    using Number = AnimTextNumber;

    /// How much larger the critical-hit tag, "C", is drawn.
    static inline float CrtiTagScale = 1;

    bool isTimeScale = true;
    std::optional<std::string> value;  ///< Templates carry it; nothing reads it.
    Type type = Type::Separate;
    float interval = 0.1f;   ///< Seconds between two characters.
    float hideDelay = 0.5f;  ///< Seconds from the last character to the start of the hiding.

    /// Starts over, dropping the callback of a show under way. `completed` runs just before the text is hidden, or
    /// when the component is disabled. Without a font the template's stays.
    void SetAndShow(const Ref<Font>& font, const std::string& str, Action completed);
    void DelayHide_Separate();
    void DelayHide_Merge();
    /// Ends the show without its callback.
    void Clear();

    static void Describe(TypeBuilder<AnimText>& builder);

private:
    void OnCreate() override;
    void OnDisabled() override;

    void SetAndShow_Separate(const Ref<Font>& font, const std::u32string& characters);
    void SetAndShow_Merge(const Ref<Font>& font, const std::string& str);
    Number& NumberAt(std::size_t index);
    void AfterHideDelay(Action step);
    void Hide();
    void HideNumbers();
    void CancelTimers();
    void Halt();

    Action m_onHide;
    Ref<SceneObject> m_numberObj;
    Ref<TweenAnimation> m_hideTween;
    std::deque<Number> m_numberList;  ///< It only grows.
    std::uint32_t m_revealTimer = 0;
    std::uint32_t m_hideTimer = 0;
};

}  // namespace Zarn
