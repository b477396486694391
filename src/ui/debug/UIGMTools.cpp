/*
 * Runs the debug panel: it refreshes the readouts every frame, switches between four pages, and
 * forwards commands and duel lines to its two helpers. `Init` wires everything in a fixed order,
 * because the duel log needs the window and the page list that earlier steps find. The window
 * stays closed until the player presses a button that appears on the first connection. The chosen
 * page is kept in the preferences, while the window's opacity is reset on each opening.
 */
#include "ui/debug/UIGMTools.h"

#include "core/scheduling/FrameCounterMgr.h"
#include "core/scheduling/TimerMgr.h"
#include "core/tools/Tools.h"
#include "platform/base/text/Format.h"
#include "platform/canvas/controls/Button.h"
#include "platform/canvas/controls/DropDown.h"
#include "platform/device/Preferences.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"
#include "ui/binding/BtnOnClickBind.h"
#include "ui/binding/ComponentBind.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {
namespace {

constexpr const char* kPageKey = "CustomToggleXXXXX";
constexpr int kPageCount = 4;
constexpr int kConnected = 1;
// The share of each new frame time that enters the running average.
constexpr double kFrameTimeSmoothing = 0.1;

}  // namespace

// `InitDuel` must come after `InitWindow`, which sets `m_basePlane`, and `InitPages`, which fills
// `m_panelObjs`. The bound fields must already be filled, since several steps use them without a
// check.
void UIGMTools::Init() {
    instance = this;
    UIMgr::Inst().SetUILayer(m_uiName, UILayer::SublimeMax);
    DontCloseThisUI();
    InitReadouts();
    InitWindow();
    InitPages();
    m_commands.InitDefault(sceneObject());
    GMCommandPages::InitCustom(*m_CustomGroup);
    InitDuel();
}

void UIGMTools::InitReadouts() {
    m_text = Tools::FindComponent<CanvasText>(this, "FPS");
    m_delay = Tools::FindComponent<CanvasText>(this, "Delay");
    m_fm = Tools::FindComponent<CanvasText>(this, "FM");
    m_tm = Tools::FindComponent<CanvasText>(this, "TM");
    m_delay->set_text("");
    // Makes the first frame measure from here; from zero it would count all the time since
    // start-up.
    m_lastTime = Time::realtimeSinceStartup();
    NetworkManager::Inst().netDelay.Add(
        {this, [this](const Value& delay) { m_delay->set_text(delay.ToString() + "ms"); }});
}

void UIGMTools::InitWindow() {
    m_basePlane = Tools::FindSceneObject(this, "Panel");
    m_CanvasPlane = m_basePlane->GetComponent<CanvasGroup>();
    m_CanvasPlane->set_alpha(1);
    m_basePlane->SetActive(false);

    const Ref<Button> open = Tools::FindComponent<Button>(this, "GMWinBtn");
    m_openButton = open->sceneObject();
    m_openButton->SetActive(false);
    open->onClick.Add({this, &UIGMTools::OpenWindow});
    Tools::FindComponent<Button>(this, "CloseBtn")->onClick.Add({this, [this] { m_basePlane->SetActive(false); }});
    NetworkManager::Inst().onConnectStateChanged.Add({this, &UIGMTools::OnConnectStateChanged});
}

void UIGMTools::InitPages() {
    const Ref<DropDown> choice = Tools::FindComponent<DropDown>(this, "PanelDropdown");
    choice->ClearOptions();
    // One index ties three things together: the child of "PanelList", the dropdown option and the
    // `EnumGMPanel` value. A new page needs all three in the same place, and a higher
    // `kPageCount`.
    for (int page = 0; page < kPageCount; ++page) {
        m_panelObjs.push_back(m_PanelListTran->GetChild(page)->sceneObject());
        choice->AddOptions({Value(static_cast<EnumGMPanel>(page)).ToString()});
    }
    choice->onValueChanged.Add({this, &UIGMTools::ShowPanel});
    choice->SetValueSilently(Preferences::GetInt(kPageKey));
    // Shows the page that the dropdown now holds, so the two agree from the start.
    ShowPanel(choice->value());
}

void UIGMTools::InitDuel() {
    // The log checks both the window and this page to decide whether a new line needs a draw.
    m_duelLog.Init(m_duelGroup, m_duelitemPrb, m_basePlane, m_panelObjs[static_cast<int>(EnumGMPanel::竞技场页面)]);
    // Drops listeners set earlier, so that the slider drives the opacity alone.
    m_duelSlider->onValueChanged.Clear();
    m_duelSlider->onValueChanged.Add({this, &UIGMTools::OnSliderValue});
}

void UIGMTools::OnConnectStateChanged(int code) {
    if (code != kConnected) return;
    m_openButton->SetActive(true);
    // The button stays once shown, so later state changes need no handling. The pair of object and
    // method must match the one added in `InitWindow`.
    NetworkManager::Inst().onConnectStateChanged.Remove({this, &UIGMTools::OnConnectStateChanged});
}

void UIGMTools::OpenWindow() {
    // Relies on the order of the enumerators: states up to and including `GNS_Reconnect` keep the
    // window shut.
    if (NetworkManager::Inst().m_pGameNetState <= NetworkManager::GameNetState::GNS_Reconnect) return;
    // Asked for again at each opening until a list has arrived.
    if (!m_commands.hasCommandList()) RefreshCMDBtn();
    m_basePlane->SetActive(true);
    // Undoes what the slider did, so a window that was faded out comes back fully visible.
    m_CanvasPlane->set_alpha(1);
}

void UIGMTools::ShowPanel(int index) {
    // Exactly the page at `index` ends up active; an index that matches none hides them all.
    for (int page = 0; page < std::ssize(m_panelObjs); ++page) m_panelObjs[page]->SetActive(page == index);
    Preferences::SetInt(kPageKey, index);
}

void UIGMTools::OnCleanShowLogBtnCall() {
    // `DuelReflushZero` forgets the lines but leaves their items on view, so the items are hidden
    // here.
    CleanDraw();
    DuelReflushZero();
}

void UIGMTools::OnFrame() {
    const double now = Time::realtimeSinceStartup();
    // Moves the average a tenth of the way to the latest frame time. With an average of 0.020 and
    // a frame of 0.030 seconds it becomes 0.021, shown as "21.0 ms (48 fps)". It starts at zero,
    // so the first readings climb towards the true value.
    m_deltaTime += (now - std::exchange(m_lastTime, now) - m_deltaTime) * kFrameTimeSmoothing;
    // The check avoids a division by zero while the average is still zero.
    m_text->set_text(Format("{0:0.0} ms ({1:0.} fps)", m_deltaTime * 1000, m_deltaTime > 0 ? 1 / m_deltaTime : 0));
    RefreshFM();
    RefreshTM();
}

void UIGMTools::RefreshFM() {
    const FrameCounterMgr& frames = FrameCounterMgr::Inst();
    m_fm->set_text(Format("FM[Once:{0}][Loop:{1}]", frames.OnceTaskCount(), frames.LoopTaskCount()));
}

void UIGMTools::RefreshTM() {
    const TimerMgr& timers = TimerMgr::Inst();
    m_tm->set_text(Format("TM[Once:{0}][Loop:{1}]", timers.OnceTaskCount(), timers.LoopTaskCount()));
}

void UIGMTools::Describe(TypeBuilder<UIGMTools>& type) {
    using T = UIGMTools;
    type.Base<UIBase>()
        .Method("ShowPanel", &T::ShowPanel)
        .Method("RefreshCMDBtn", &T::RefreshCMDBtn)
        .Method("RefreshFM", &T::RefreshFM)
        .Method("RefreshTM", &T::RefreshTM)
        .Method("OnSliderValue", &T::OnSliderValue)
        .Method("DuelReflushZero", &T::DuelReflushZero)
        .Method("TimerDraw", &T::TimerDraw)
        .Method("DrawDuelLog", &T::DrawDuelLog)
        .Method("DuelItemVisible", &T::DuelItemVisible)
        .Method("DuelItemInvisible", &T::DuelItemInvisible)
        .Method("CleanDraw", &T::CleanDraw);
    type.StaticField("instance", &instance).AnyThread();
    // Marked for any thread because `Push` guards its queue and posts the rest to the main thread.
    type.Method("PushDuelLog", &T::PushDuelLog).AnyThread();
    type.StaticField("SpeedGmCmds", &GMCommandPages::SpeedGmCmds);
    ResetAtShutdown(instance, GMCommandPages::SpeedGmCmds);

    // These names must match the template's objects, and the fields are ready for `Init` to use.
    type.Field("m_PanelListTran", &T::m_PanelListTran).With(ComponentBind("PanelList"));
    type.Field("m_CustomPanel", &T::m_CustomPanel).With(ComponentBind("CustomPanel"));
    type.Field("m_CustomGroup", &T::m_CustomGroup).With(ComponentBind("CustomGroup"));
    type.Field("m_duelGroup", &T::m_duelGroup).With(ComponentBind("DuelGroup"));
    type.Field("m_duelitemPrb", &T::m_duelitemPrb).With(ComponentBind("DuelItem"));
    type.Field("m_duelSlider", &T::m_duelSlider).With(ComponentBind("DuelSlider"));
    type.Field("m_guideGroup", &T::m_guideGroup).With(ComponentBind("GuideGroup"));
    type.Field("m_itemPrb", &T::m_itemPrb).With(ComponentBind("LogItem"));
    type.Method("OnCleanShowLogBtnCall", &T::OnCleanShowLogBtnCall).With(BtnOnClickBind({"CleanButton"}));
    // The log page has its buttons, but no behaviour.
    type.Method("OnTopBtnCall", [](T&) {}).With(BtnOnClickBind({"TopButton"}));
    type.Method("OnBottomBtnCall", [](T&) {}).With(BtnOnClickBind({"BottomButton"}));
}

}  // namespace Zarn
