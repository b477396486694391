/*
 * Runs a show of combat text through timers and a tween. `Separate` measures and centres the
 * characters, reveals them on a timer, waits `hideDelay` and restarts the tween, whose completion
 * calls `Hide`. `Merge` shows one object at once and goes from the wait straight to `Hide`. The
 * objects in `m_numberList` are reused between shows, and `m_onHide` holds the callback of the
 * present one.
 */
#include "gameplay/numbers/AnimText.h"

#include "core/Required.h"
#include "core/scheduling/TimerMgr.h"
#include "core/tools/Tools.h"
#include "gameplay/CallAndClear.h"
#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn {
namespace {

constexpr std::string_view kHideTween = "the TweenAnimation that hides it";

}  // namespace

void AnimText::OnCreate() {
    m_numberObj = Tools::FindSceneObject(this, "Number");
    if (!m_numberObj) return;
    m_hideTween = GetComponent<TweenAnimation>();
    if (m_hideTween) m_hideTween->onComplete.Add({this, &AnimText::Hide});
    m_numberObj->SetActive(false);
}

void AnimText::OnDisabled() {
    // With the timers and the tween stopped nothing else would end the show, so its callback runs
    // here.
    Halt();
    CallAndClear(m_onHide);
}

void AnimText::SetAndShow(const Ref<Font>& font, const std::string& str, Action completed) {
    if (!m_numberObj || (type != Type::Separate && type != Type::Merge)) return;
    m_onHide = std::move(completed);
    CancelTimers();
    if (type == Type::Merge) return SetAndShow_Merge(font, str);
    SetAndShow_Separate(font, Strings::ToUtf32(str));
}

void AnimText::SetAndShow_Separate(const Ref<Font>& font, const std::u32string& characters) {
    Required(m_hideTween, *this, kHideTween)->Rewind();
    HideNumbers();

    // The whole width must be known before the first character is placed. Advances of 10, 20 and
    // 10 make 40, so the centres fall at -15, 0 and 15.
    float total = 0;
    for (std::size_t index = 0; index < characters.size(); ++index)
        total += NumberAt(index).SetInfo(font, characters[index], CrtiTagScale);
    float left = -total / 2;
    for (std::size_t index = 0; index < characters.size(); ++index) {
        m_numberList[index].PlaceAt(left + m_numberList[index].advance() / 2);
        left += m_numberList[index].advance();
    }

    m_revealTimer = TimerMgr::Inst().TimerFor(static_cast<int>(characters.size()), interval,
                                              {this, [this](int index) { m_numberList[index].Show(); }},
                                              {this, &AnimText::DelayHide_Separate}, isTimeScale);
}

// Takes an index up to the size of the list, where the size itself adds a copy; callers must count
// up without gaps.
AnimText::Number& AnimText::NumberAt(std::size_t index) {
    if (index == m_numberList.size()) {
        // Checked on the template, so that a faulty one leaves no copy behind.
        const Number checked(m_numberObj, *this);
        m_numberList.emplace_back(Instantiate(m_numberObj, node()), *this);
    }
    // After a `Merge` show the first entry can be the template itself, which may lie deeper in the
    // tree.
    m_numberList[index].SetParent(node());
    return m_numberList[index];
}

void AnimText::SetAndShow_Merge(const Ref<Font>& font, const std::string& str) {
    HideNumbers();
    // Uses the template itself rather than a copy, unless an earlier `Separate` show has filled
    // the list.
    if (m_numberList.empty()) m_numberList.emplace_back(m_numberObj, *this);
    m_numberList.front().SetInfo(font, str);
    m_numberList.front().Show();
    DelayHide_Merge();
}

void AnimText::DelayHide_Separate() {
    AfterHideDelay({this, [this] { Required(m_hideTween, *this, kHideTween)->Restart(); }});
}

void AnimText::DelayHide_Merge() {
    AfterHideDelay({this, &AnimText::Hide});
}

void AnimText::AfterHideDelay(Action step) {
    if (!m_numberObj) return;
    CancelTimers();
    m_hideTimer = TimerMgr::Inst().PushOnceTimer(hideDelay, std::move(step), isTimeScale);
}

void AnimText::Hide() {
    CallAndClear(m_onHide);
    HideNumbers();
}

void AnimText::Clear() {
    Halt();
    m_onHide = nullptr;
    HideNumbers();
}

// Covers the whole list, since a shorter text leaves entries over: "56" after "1234" uses two of
// four.
void AnimText::HideNumbers() {
    for (std::size_t index = 0; index < m_numberList.size(); ++index) m_numberList[index].Hide();
}

void AnimText::CancelTimers() {
    for (std::uint32_t* timer : {&m_revealTimer, &m_hideTimer}) {
        // An id of 0 means no timer. It is zeroed before the call, so a second cancel finds
        // nothing to pop.
        if (*timer != 0) TimerMgr::Inst().PopTimer(std::exchange(*timer, 0));
    }
}

void AnimText::Halt() {
    CancelTimers();
    // Left running, the tween would complete later and call `Hide`.
    if (m_hideTween) m_hideTween->Pause();
}

void AnimText::Describe(TypeBuilder<AnimText>& builder) {
    using T = AnimText;
    ResetAtShutdown(CrtiTagScale);
    builder.Base<Component>()
        .StaticField("CrtiTagScale", &CrtiTagScale)
        .Field("isTimeScale", &T::isTimeScale)
        .Field("value", &T::value)
        .Field("type", &T::type)
        .Field("interval", &T::interval)
        .Field("hideDelay", &T::hideDelay)
        .Method("SetAndShow", &T::SetAndShow)
        .Method("DelayHide_Separate", &T::DelayHide_Separate)
        .Method("DelayHide_Merge", &T::DelayHide_Merge)
        .Method("Clear", &T::Clear);
}

}  // namespace Zarn
