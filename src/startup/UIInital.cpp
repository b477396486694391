/*
 * Carries the start-up from the update check to the creation of the script entry object. `Open`
 * subscribes to the update manager and starts it; progress reports drive the bar and the status
 * text, and completion starts the asset bundles and then the script module, whose own callback
 * enters the game. The status is stored as a function, so a language change can produce it anew.
 * `Init` must run before `Open`, because it finds the text and the bar.
 */
#include "startup/UIInital.h"

#include "content/LanguageMgr.h"
#include "content/config/ConfigMgr.h"
#include "content/loading/AssetBundleMgr.h"
#include "core/tools/Tools.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "script/HotScriptMgr.h"
#include "startup/Main.h"
#include "startup/MainUIType.h"
#include "ui/binding/ComponentBind.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {
namespace {

// Rows of the language table.
constexpr const char* kLoadedText = "系统140";
constexpr const char* kCheckingText = "系统141";
constexpr const char* kExtractingText = "系统142";
constexpr const char* kDownloadingText = "系统143";
constexpr const char* kDiskFullText = "系统144";

constexpr const char* kEntryClass = "HotfixMain";

}  // namespace

void UIInital::Init() {
    for (const Ref<SceneObject>& ageTip : {m_AgeTipBtn, m_AgeTipDesc}) {
        // Either reference may be null, since a failed binding leaves its field unset.
        if (ageTip && !Main::healthAdvice()) ageTip->SetActive(false);
    }
    m_content = Tools::FindComponent<CanvasText>(this, "Content");
    m_progress = Tools::FindComponent<UITweenProgress>(this, "Progress");
}

void UIInital::Open() {
    UIInital::Close();  // Each handler is held once, however often the screen opens.
    HotUpdateMgr& update = HotUpdateMgr::Inst();
    update.progressUpdate.Add({this, &UIInital::UpdateProgress});
    update.hotUpdateComplete.Add({this, &UIInital::UpdateComplete});
    update.versionCall.Add({this, &UIInital::RefreshVersion});
    // Set before the update starts, so that its first report with another state counts as a change
    // and resets the bar.
    m_lastState = HotState::None;
    update.Init();

    m_progress->ResetProgress();
    m_progress->SetCurProgress(1);
    ShowStatus(kCheckingText);
    LanguageMgr::Inst().onLanguageChanged.Add({this, &UIInital::RefreshContent});
}

void UIInital::Close() {
    HotUpdateMgr& update = HotUpdateMgr::Inst();
    update.progressUpdate.Remove({this, &UIInital::UpdateProgress});
    update.hotUpdateComplete.Remove({this, &UIInital::UpdateComplete});
    update.versionCall.Remove({this, &UIInital::RefreshVersion});
    LanguageMgr::Inst().onLanguageChanged.Remove({this, &UIInital::RefreshContent});
}

void UIInital::UpdateProgress(HotState state, int cur, int target, const std::string& content) {
    // Stores the new state and compares the old one in a single step. Going from `Extract` to
    // `HotUpdate` resets the bar; a second `Extract` report lets it run on.
    if (std::exchange(m_lastState, state) != state) m_progress->ResetProgress();
    switch (state) {
        case HotState::Examine: ShowStatus(kCheckingText); break;
        case HotState::Extract: ShowStatus(kExtractingText, {cur, target}); break;
        case HotState::HotUpdate: ShowStatus(kDownloadingText, {cur, target}, content); break;
        // Other states only redraw the current text and leave the bar's target alone.
        default: return RefreshContent();
    }
    // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0.
    m_progress->SetTargetProgress(static_cast<float>(cur) / static_cast<float>(target));
}

void UIInital::UpdateComplete() {
    // Not bound to the screen: the game starts even if the screen has been deleted meanwhile.
    HotScriptMgr::Inst().loadDllCompleted = [screen = Ref(this)] {
        if (!HotScriptMgr::Inst().isLoaded()) return Log::Error("The game cannot start without its script module.");
        if (screen) screen->ShowStatus(kLoadedText);
        EnterGame();
    };
    AssetBundleMgr::Inst().Init();
    // The callback is set by now, so even a load that ends within this call finds it.
    HotScriptMgr::Inst().Init();
}

// The first run creates the entry object. Any later run finds it in the static and reopens the
// login panel instead. The language configuration is reloaded first in both cases, so the game
// starts with it in place.
void UIInital::EnterGame() {
    ConfigMgr::ReloadLanguageConfig();
    if (hotMain.IsNull()) {
        hotMain = Tools::CreateHotObject(kEntryClass);
    } else {
        UIMgr::Inst().CloseUIByName(MainUIType::UILogin);
        UIMgr::Inst().AsynOpenUIByName(MainUIType::UILogin);
    }
}

// Codes 1, 2, 3 and 4 show as "VERSION: 1-2-3-4". Without a bound text there is nothing to do.
void UIInital::RefreshVersion() {
    if (!versionText) return;
    const HotUpdateMgr& update = HotUpdateMgr::Inst();
    versionText->set_text(Format("VERSION: {0}-{1}-{2}-{3}", update.AssetVersionCode(), update.ConfigVersionCode(),
                                 update.BundleVersionCode(), update.AdviseVersionCode()));
}

void UIInital::RefreshContent() {
    // Shows an empty text both before the first status and when the table has no row for it.
    m_content->set_text(m_rsAction ? m_rsAction().value_or("") : "");
}

void UIInital::ShowStatus(const char* textId, Values arguments, std::string trouble) {
    // The closure owns its arguments, so they outlast the report that brought them. An `Extract`
    // report of 3 out of 10 keeps {3, 10}, and a later language change formats the same numbers
    // again.
    m_rsAction = [textId, arguments = std::move(arguments), trouble = std::move(trouble)] {
        std::optional<std::string> text = Tools::CLText(textId, arguments);
        // The only trouble that the update reports is a full disk; a game without its text shows the shell's.
        if (!trouble.empty()) text = text.value_or("") + "\n" + Tools::CLText(kDiskFullText).value_or(trouble);
        return text;
    };
    RefreshContent();
}

void UIInital::Describe(TypeBuilder<UIInital>& type) {
    ResetAtShutdown(hotMain);
    type.Base<UIBase>();
    type.Field("m_scroll", &UIInital::m_scroll).With(ComponentBind("Scroll View"));
    type.Field("m_AgeDesc", &UIInital::m_AgeDesc).With(ComponentBind("AgeDesc"));
    type.Field("m_language", &UIInital::m_language).With(ComponentBind("Language"));
    type.Field("m_AgeTipBtn", &UIInital::m_AgeTipBtn).With(ComponentBind("AgeTipBtn"));
    type.Field("m_AgeTipDesc", &UIInital::m_AgeTipDesc).With(ComponentBind("AgeTipDesc"));
    type.Field("versionText", &UIInital::versionText).With(ComponentBind("VersionText"));
}

}  // namespace Zarn
