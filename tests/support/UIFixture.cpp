/*
 * Starts the UI on a package with the sample's interface files, and finds and clicks nodes by
 * owner and path.
 */
#include "content/loading/AssetBundleMgr.h"
#include "core/tools/Tools.h"
#include "script/HotScriptMgr.h"
#include "support/UITest.h"

namespace Zarn::Testing {

void UITest::Start(const TestPackage::SourceFiles& files) {
    package.AddFromSample("resources/ui");
    package.Add(files);
    package.Build();
    package.Install();
    // The flag is static, so an earlier test may have left it set.
    HotScriptMgr::appQuit = false;
    AssetBundleMgr::Inst().Init();
    ui.Init();
}

Ref<Node> UITest::NodeIn(const std::string& owner, std::string_view path) {
    const Ref<UIBase> panel = UIMgr::Inst().GetUIByName(owner);
    // An owner that is no open panel is looked up as a scene object.
    return Tools::FindTransform(panel ? panel->sceneObject() : SceneObject::Find(owner), path);
}

void UITest::Click(const std::string& owner, std::string_view path) {
    // The frame runs before the node's place is read, so the click follows any movement in it.
    engine.Frame(0.125);
    hand.Click(ScreenPointOf(NodeIn(owner, path)));
}

}  // namespace Zarn::Testing
