#pragma once

#include <optional>
#include <string>

#include "content/update/HotUpdateMgr.h"
#include "platform/canvas/controls/DropDown.h"
#include "platform/canvas/controls/ScrollView.h"
#include "ui/panels/UIBase.h"
#include "ui/widgets/UITweenProgress.h"

namespace Zarn {

/// The start-up screen. It runs the hot update and shows its progress, has the script module loaded, and creates the
/// script entry object, whose constructor starts the game. Script code closes it.
class UIInital : public UIBase {
public:
    void Init() override;
    void Open() override;
    void Close() override;

    static void Describe(TypeBuilder<UIInital>& type);

private:
    using HotState = HotUpdateMgr::HotState;
    /// The source of the status text. It is asked again at each refresh, so the text follows the language.
    using RS = Callback<std::optional<std::string>()>;

    void UpdateProgress(HotState state, int cur, int target, const std::string& content);
    void UpdateComplete();
    void RefreshVersion();
    void RefreshContent();
    /// `trouble` is what keeps the update from going on, if anything.
    void ShowStatus(const char* textId, Values arguments = {}, std::string trouble = {});
    static void EnterGame();

    /// The script entry object, kept for the whole run.
    static inline Value hotMain;

    Ref<CanvasText> m_content;
    Ref<UITweenProgress> m_progress;
    Ref<ScrollView> m_scroll;
    Ref<CanvasText> m_AgeDesc;
    Ref<DropDown> m_language;
    Ref<SceneObject> m_AgeTipBtn;
    Ref<SceneObject> m_AgeTipDesc;
    Ref<CanvasText> versionText;
    HotState m_lastState = HotState::None;
    RS m_rsAction;
};

}  // namespace Zarn
