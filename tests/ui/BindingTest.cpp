/*
 * Checks how buttons and fields of script objects and native objects are bound to the components
 * of one small form. SetUp builds the form below a canvas and hands its node to the scripts as the
 * global form. The tests then declare classes, bind an instance and compare warnings, field values
 * or the global trace, to which both the click methods and the replaced OnClickButton append.
 * Trace therefore shows the order of calls: a method's own word comes before the id and parameter
 * of its click.
 */
#include "platform/canvas/controls/Toggle.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/UITest.h"
#include "ui/binding/BtnOnClickBind.h"
#include "ui/binding/ButtonTag.h"
#include "ui/binding/ComponentBind.h"

namespace Zarn::Testing {
namespace {

// Tagged brings its own ButtonTag, so its clicks note 7soft, while a bound button without one,
// such as A, notes 101nil. The root and Cell both run a Slot script, which lets a test tell the
// object at "this" from the one at a path.
constexpr const char* kForm = R"({"name": "Form", "RectNode": {}, "ILBehaviour": {"m_scriptName": "Slot"}, "children": [
    {"name": "A", "RectNode": {"anchoredPosition": [-200, 0]}, "CanvasImage": {}, "Button": {}},
    {"name": "B", "RectNode": {"anchoredPosition": [0, 0]}, "CanvasImage": {}, "Button": {}},
    {"name": "Tagged", "RectNode": {"anchoredPosition": [200, 0]}, "CanvasImage": {}, "Button": {},
     "ButtonTag": {"audioId": 7, "commonParam": "soft"}},
    {"name": "Switch", "RectNode": {"anchoredPosition": [0, 200]}, "Toggle": {}},
    {"name": "Cell", "ILBehaviour": {"m_scriptName": "Slot"}}]})";

class BindingTest : public UITest {
protected:
    // The script classes come before the form, whose behaviours name Slot, and the global form can
    // be set only once the form is built.
    void SetUp() override {
        scripts.Run(R"(
            class("FakeBehaviour")
            class("Slot", "FakeBehaviour").kind = "slot"
            class("Other", "Slot")
            trace = ""
            NotifyObserver.Inst.OnClickButton = function(id, param) trace = trace .. id .. tostring(param) .. " " end
        )");
        form = BuildBelow(MakeCanvas()->node(), kForm);
        scripts.Set("form", form->node());
    }

    Ref<SceneObject> form;
};

// OnPick is bound to A and Tagged; the path Missing ends its list, so B stays without a method.
// OnCount is refused for its parameter and OnSelf because the root has no Button. That makes three
// warnings, in the order of declaration.
TEST_F(BindingTest, ScriptButtonsCallTheirMethodsUpToTheFirstBadPathAndShareOneThrottle) {
    scripts.Run(R"(
        local Page = class("Page")
        onClick("A", "Tagged", "Missing", "B")
        function Page:OnPick() trace = trace .. "pick " end
        onClick("A", "B")
        function Page:OnCount(count) end
        onClick("this")
        function Page:OnSelf() end
        BtnOnClickBind.Bind(form, Page())
    )");
    EXPECT_THAT(log.Take(LogKind::Warning),
                ElementsAre("Form/.../Missing不存在或者没有Button组件", "BtnOnClickBind无法绑定带参方法:Page.OnCount",
                            "Form上没有Button组件"));

    // B adds nothing and A adds "pick 101nil". The direct click on Tagged follows too soon, so the
    // throttle that it shares with A drops the method but still lets 7soft through. The later
    // Click on Tagged gives "pick 7soft".
    for (const char* button : {"B", "A"}) Click("Form", button);
    hand.Click(ScreenPointOf(NodeIn("Form", "Tagged")));
    Click("Form", "Tagged");
    EXPECT_EQ(scripts.Get<std::string>("trace"), "pick 101nil 7soft pick 7soft ");
    EXPECT_THROW(scripts.Run("BtnOnClickBind.Bind(form, form)"), NullReferenceError);
}

// The method is replaced after the binding and without a new onClick. The click must reach the new
// body, and the method must still list A as its path.
TEST_F(BindingTest, APatchedButtonMethodIsWhatItsButtonsCallAndKeepsThem) {
    scripts.Run(R"(
        Page = class("Page")
        onClick("A")
        function Page:OnPick() trace = trace .. "pick " end
        BtnOnClickBind.Bind(form, Page())
        function Page:OnPick() trace = trace .. "patched " end
    )");
    Click("Form", "A");
    EXPECT_EQ(scripts.Get<std::string>("trace"), "patched 101nil ");
    EXPECT_THAT(scripts.domain().FindType("Page")->FindMethod("OnPick")->clickPaths, ElementsAre("A"));
}

// Derived is bound twice but warns once and leaves A and B without a method. Repeated has its own
// onClick("B"), which replaces the inherited list instead of adding to it, so A stays silent and
// the trace holds a single "repeated".
TEST_F(BindingTest, AnOverrideWithoutItsOwnOnClickBindsNothingAndSaysSoOnce) {
    scripts.Run(R"(
        Page = class("Page")
        onClick("A", "B")
        function Page:OnPick() trace = trace .. "base " end
        Derived = class("Derived", Page)
        function Derived:OnPick() trace = trace .. "derived " end
        Repeated = class("Repeated", Page)
        onClick("B")
        function Repeated:OnPick() trace = trace .. "repeated " end
        for _ = 1, 2 do BtnOnClickBind.Bind(form, Derived()) end
        BtnOnClickBind.Bind(form, Repeated())
    )");
    EXPECT_THAT(log.Take(LogKind::Warning),
                ElementsAre("Derived.OnPick overrides Page.OnPick, which onClick binds to buttons, and declares no "
                            "onClick of its own, so those buttons of Derived call nothing. Put onClick(\"A\", \"B\") "
                            "before the override."));
    for (const char* button : {"A", "B"}) {
        BtnOnClickBind::ResetClickJudge();
        Click("Form", button);
    }
    EXPECT_EQ(scripts.Get<std::string>("trace"), "repeated 101nil ");
}

// The five bindings that fail are the last ones declared, from ownObject to bare, and the warnings
// must come in that order. Other derives from Slot, so the plain Slot on Cell does not satisfy it.
// A failed binding leaves the field as it was, hence "kept".
TEST_F(BindingTest, ScriptFieldsAreFilledByTheirTypesAndEachProblemIsOneWarning) {
    scripts.Run(R"(
        local Page = class("Page")
        Page.object = bind("A", "SceneObject")
        Page.place = bind("A", "Node")
        Page.switch = bind("Switch", "Toggle")
        Page.own = bind("this", "Slot")
        Page.cell = bind("Cell", "Slot")
        Page.ownObject = bind("this", "SceneObject")
        Page.nowhere = bind("Missing", "Button")
        Page.wrong = bind("Switch", "Button")
        Page.other = bind("Cell", "Other")
        Page.bare = bind("A", "Slot")
        page = Page()
        page.wrong = "kept"
        ComponentBind.Bind(form, page)
        assert(page.object == page.place.sceneObject and page.place.name == "A")
        assert(page.own.kind == "slot" and page.cell.kind == "slot" and page.own ~= page.cell)
        assert(page.wrong == "kept" and page.other == nil)
    )");
    EXPECT_THAT(log.Take(LogKind::Warning),
                ElementsAre("Form上没有SceneObject组件", "Form节点下不存在路径:Missing", "节点Switch上没有Button组件",
                            "Form/.../Cell没有ILBehaviour(Other)组件", "Form/.../A没有ILBehaviour组件"));
    // Binding a Toggle for a script object also changes the component: its navigation is turned
    // off and it gains a ButtonTag. The test of native objects expects neither.
    EXPECT_EQ(scripts.Get<Ref<Toggle>>("page.switch")->navigation, NavigationMode::None);
    EXPECT_TRUE(In<ButtonTag>("Form", "Switch"));
}

struct NativePage {
    Ref<Toggle> toggle;
    int clicks = 0;

    // Attaches to native members what bind and onClick declare in scripts: a path for the field,
    // and two button paths for the method.
    static void Describe(TypeBuilder<NativePage>& type) {
        type.Field("toggle", &NativePage::toggle).With(ComponentBind("Switch"));
        type.Method("OnPick", [](NativePage& self) { ++self.clicks; }).With(BtnOnClickBind({"A", "B"}));
    }
};

TEST_F(BindingTest, ShellObjectsAreBoundWithoutTagsOrSounds) {
    // The description belongs to the type and not to a fixture, so it is skipped when the type is
    // already described, as when the test is repeated in one process.
    if (!TypeOf<NativePage>().isDescribed()) Register<NativePage>("TestNativePage");
    const auto page = std::make_shared<NativePage>();
    ComponentBind::Bind(*form, page);
    BtnOnClickBind::Bind(*form, page);
    for (const char* button : {"B", "A"}) Click("Form", button);
    EXPECT_EQ(page->clicks, 2);
    EXPECT_EQ(page->toggle->navigation, NavigationMode::Automatic);
    EXPECT_FALSE(page->toggle->GetComponent<ButtonTag>());
    EXPECT_EQ(scripts.Get<std::string>("trace"), "");
}

}  // namespace
}  // namespace Zarn::Testing
