/*
 * Shows a notice in the player's saved language and quits the app when it is closed.
 * `OpenImmediate` passes the JSON as the first opening parameter, which `Open` reads back and puts
 * into the text that `Init` found.
 */
#include "ui/dialogs/UIUrgentNotice.h"

#include "content/LanguageMgr.h"
#include "core/json/Jn.h"
#include "core/tools/Tools.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/App.h"
#include "ui/binding/BtnOnClickBind.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {

void UIUrgentNotice::OpenImmediate(const std::string& content) {
    UIMgr::Inst().OpenUIByName("UIUrgentNotice", Values{content});
}

void UIUrgentNotice::Init() {
    m_TextContent = Tools::FindComponent<CanvasText>(this, "TextContent");
}

void UIUrgentNotice::Open() {
    // Opened without a text parameter, the panel keeps its template's words.
    if (m_openParmCache.empty() || !m_openParmCache[0].Is(TypeKind::Text)) return;
    const int language = static_cast<int>(LanguageMgr::Inst().GetSaveLanguage());
    try {
        // The language number is the key: language 2 looks up "2".
        m_TextContent->set_text(Jn::ToString(Json::Parse(m_openParmCache[0].ToString()), std::to_string(language)));
    } catch (const JsonError&) {
        // The notice stops the start-up whether it can be read or not.
    }
}

void UIUrgentNotice::OnCloseBtnCall() {
    App::Quit();
}

void UIUrgentNotice::Describe(TypeBuilder<UIUrgentNotice>& type) {
    type.Base<UIBase>().StaticMethod("OpenImmediate", &OpenImmediate);
    type.Method("OnCloseBtnCall", &UIUrgentNotice::OnCloseBtnCall).With(BtnOnClickBind({"CloseBtn"}));
}

}  // namespace Zarn
