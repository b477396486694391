#pragma once

#include "platform/canvas/controls/Slider.h"
#include "ui/debug/GMCommandPages.h"
#include "ui/debug/GMDuelLog.h"
#include "ui/panels/UIBase.h"

namespace Zarn {

/// The resident debug panel of test builds: readouts and, once the game server is connected, a window of pages.
/// Main thread only, except for `PushDuelLog`.
class UIGMTools : public UIBase {
public:
    /// The pages, in the order of the children of "PanelList".
    enum class EnumGMPanel { 默认页面, 自定义页面, Log页面, 竞技场页面 };

    static inline Ref<UIGMTools> instance;

    void Init() override;

    /// The choice is remembered from run to run.
    void ShowPanel(int index);
    void RefreshCMDBtn() { m_commands.RefreshCMDBtn(); }
    void RefreshFM();
    void RefreshTM();
    void OnSliderValue(float alpha) { m_CanvasPlane->set_alpha(alpha); }

    // The duel log; see `GMDuelLog`.
    void PushDuelLog(std::string log) { m_duelLog.Push(std::move(log)); }
    void DuelReflushZero() { m_duelLog.Empty(); }
    void TimerDraw() { m_duelLog.TimerDraw(); }
    void DrawDuelLog() { m_duelLog.Draw(); }
    void CleanDraw() { m_duelLog.CleanDraw(); }
    void DuelItemVisible(const std::vector<int>& indexs) { m_duelLog.OnVisible(indexs); }
    void DuelItemInvisible(const std::vector<int>& indexs) { m_duelLog.OnInvisible(indexs); }
    void OnCleanShowLogBtnCall();

    static void Describe(TypeBuilder<UIGMTools>& type);

private:
    void OnFrame() override;

    void InitReadouts();
    void InitWindow();
    void InitPages();
    void InitDuel();
    void OnConnectStateChanged(int code);
    void OpenWindow();

    Ref<CanvasText> m_text;
    Ref<CanvasText> m_delay;
    Ref<CanvasText> m_fm;
    Ref<CanvasText> m_tm;
    double m_deltaTime = 0;  ///< Smoothed, in seconds.
    double m_lastTime = 0;

    Ref<SceneObject> m_openButton;
    Ref<SceneObject> m_basePlane;
    Ref<CanvasGroup> m_CanvasPlane;
    std::vector<Ref<SceneObject>> m_panelObjs;
    GMCommandPages m_commands;
    GMDuelLog m_duelLog;

    // Filled by the binding attributes.
    Ref<Node> m_PanelListTran;
    Ref<SceneObject> m_CustomPanel;
    Ref<Node> m_CustomGroup;
    Ref<UISuperLayoutGroup> m_duelGroup;
    Ref<SceneObject> m_duelitemPrb;
    Ref<Slider> m_duelSlider;
    Ref<Node> m_guideGroup;
    Ref<SceneObject> m_itemPrb;
};

}  // namespace Zarn
