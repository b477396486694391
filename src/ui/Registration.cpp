/*
 * Registers the panels, binders, dialogs, widgets and the debug panel under string names.
 * `RegisterUITypes` is the entry point and runs the groups one after another, starting with the
 * one that holds the base panel classes. Enums are listed by hand as pairs of name and value, so a
 * new enumerator is missing from the registry until it is added here.
 */
#include "ui/Registration.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/binding/BtnOnClickBind.h"
#include "ui/binding/ButtonTag.h"
#include "ui/binding/ComponentBind.h"
#include "ui/debug/UIGMTools.h"
#include "ui/dialogs/QuitBoxes.h"
#include "ui/dialogs/UIScreen.h"
#include "ui/dialogs/UIUrgentNotice.h"
#include "ui/dialogs/UIWait.h"
#include "ui/panels/UI2DRawImage.h"
#include "ui/panels/UIILBase.h"
#include "ui/panels/UIMgr.h"
#include "ui/widgets/Registration.h"

namespace Zarn {
namespace {

void RegisterPanels() {
    using enum UILayer;
    // From the back to the front: the manager makes the layers' nodes from this list.
    RegisterEnum<UILayer>("UILayer", {{"MinLow", MinLow},
                                      {"LowLow", LowLow},
                                      {"Low", Low},
                                      {"Center", Center},
                                      {"Center1", Center1},
                                      {"Center2", Center2},
                                      {"High", High},
                                      {"HighHigh", HighHigh},
                                      {"MaxHight", MaxHight},
                                      {"Sublime1", Sublime1},
                                      {"Sublime2", Sublime2},
                                      {"Sublime3", Sublime3},
                                      {"SublimeMax", SublimeMax}});
    Register<UIBase>("UIBase");
    Register<UIILBase>("UIILBase");

    using enum UI2DRawImage::LayerType;
    // The second type argument is the class that encloses the enum. `UILayer` has none, because it
    // stands directly in the namespace.
    RegisterEnum<UI2DRawImage::LayerType, UI2DRawImage>(
        "LayerType", {{"ui2D", ui2D}, {"ui2D1", ui2D1}, {"ui2D2", ui2D2}, {"ui2D3", ui2D3}});
    Register<UI2DRawImage>("UI2DRawImage");
    Register<UIMgr>("UIMgr");

    Register<ComponentBind>("ComponentBind");
    Register<BtnOnClickBind>("BtnOnClickBind");
    Register<ButtonTag>("ButtonTag");
}

// `UIForward`, `UIScreen` and `UIUrgentNotice` also appear as strings in `MainUIType`, so a rename
// has to change both places.
void RegisterDialogs() {
    Register<UIForward>("UIForward");
    Register<UIWait>("UIWait");
    Register<SystemBox>("SystemBox");
    Register<UIQuitBox>("UIQuitBox");
    Register<UIAdviseQuitBox>("UIAdviseQuitBox");
    Register<UIForceQuitBox>("UIForceQuitBox");
    Register<UIScreen>("UIScreen");
    Register<UIUrgentNotice>("UIUrgentNotice");
}

void RegisterDebugPanel() {
    using enum UIGMTools::EnumGMPanel;
    // Each string repeats its enumerator character for character, so lookups by name need the
    // Chinese text.
    RegisterEnum<UIGMTools::EnumGMPanel, UIGMTools>(
        "EnumGMPanel",
        {{"默认页面", 默认页面}, {"自定义页面", 自定义页面}, {"Log页面", Log页面}, {"竞技场页面", 竞技场页面}});
    // `Main` opens this panel through the same name in `MainUIType`.
    Register<UIGMTools>("UIGMTools");
}

}  // namespace

void RegisterUITypes() {
    RegisterPanels();
    RegisterDialogs();
    RegisterWidgetTypes();
    RegisterDebugPanel();
}

}  // namespace Zarn
