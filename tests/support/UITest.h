#pragma once

#include <string_view>

#include "support/CanvasTest.h"
#include "support/ScriptTest.h"
#include "support/TestPackage.h"
#include "ui/panels/UIMgr.h"

namespace Zarn::Testing {

/// The fixture of tests that need the UI manager, with the sample's built-in UI.
class UITest : public ScriptTest {
protected:
    /// Packs these files beside the built-in UI, and builds the UI root.
    void Start(const TestPackage::SourceFiles& files = {});

    /// The component at a path anywhere below the named panel or root object.
    template <class T>
    static Ref<T> In(const std::string& owner, std::string_view path) {
        return NodeIn(owner, path)->GetComponent<T>();
    }
    static Ref<Node> NodeIn(const std::string& owner, std::string_view path);
    static bool IsShown(const std::string& owner, std::string_view path) {
        return NodeIn(owner, path)->sceneObject()->activeInHierarchy();
    }
    /// A real click, late enough after the last to pass the bound buttons' throttle.
    void Click(const std::string& owner, std::string_view path);

    TestPackage package;
    Hand hand{engine};
    UIMgr& ui = UIMgr::Inst();
};

}  // namespace Zarn::Testing
