#include "platform/canvas/Registration.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasFilter.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/CanvasSpace.h"
#include "platform/canvas/controls/Button.h"
#include "platform/canvas/controls/DropDown.h"
#include "platform/canvas/controls/InputField.h"
#include "platform/canvas/controls/ScrollView.h"
#include "platform/canvas/controls/Slider.h"
#include "platform/canvas/controls/Toggle.h"
#include "platform/canvas/graphics/CanvasRawImage.h"
#include "platform/canvas/graphics/Gradient.h"
#include "platform/canvas/graphics/Masks.h"
#include "platform/canvas/layout/ContentSizeFitter.h"
#include "platform/canvas/layout/GridLayoutGroup.h"
#include "platform/canvas/layout/LayoutOverride.h"
#include "platform/canvas/layout/LinearLayoutGroup.h"
#include "platform/canvas/pointer/PointerRouter.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

void RegisterCanvases() {
    RegisterEnum<CanvasMode>(
        "CanvasMode", {{"Overlay", CanvasMode::Overlay}, {"Camera", CanvasMode::Camera}, {"World", CanvasMode::World}});
    RegisterEnum<ScreenMatch>("ScreenMatch", {{"Expand", ScreenMatch::Expand},
                                              {"Shrink", ScreenMatch::Shrink},
                                              {"Width", ScreenMatch::Width},
                                              {"Height", ScreenMatch::Height}});
    Register<CanvasElement>("CanvasElement");
    Register<Canvas>("Canvas");
    Register<CanvasRayCaster>("CanvasRayCaster");
    Register<CanvasScaler>("CanvasScaler");
    Register<CanvasGroup>("CanvasGroup");
    Register<CanvasFilter>("CanvasFilter");
    Register<CanvasSpace>("CanvasSpace");
}

void RegisterLayouts() {
    RegisterEnum<FitMode>("FitMode", {{"Unconstrained", FitMode::Unconstrained},
                                      {"MinSize", FitMode::MinSize},
                                      {"PreferredSize", FitMode::PreferredSize}});
    RegisterEnum<ChildAlignment>("ChildAlignment", {{"UpperLeft", ChildAlignment::UpperLeft},
                                                    {"UpperCenter", ChildAlignment::UpperCenter},
                                                    {"UpperRight", ChildAlignment::UpperRight},
                                                    {"MiddleLeft", ChildAlignment::MiddleLeft},
                                                    {"MiddleCenter", ChildAlignment::MiddleCenter},
                                                    {"MiddleRight", ChildAlignment::MiddleRight},
                                                    {"LowerLeft", ChildAlignment::LowerLeft},
                                                    {"LowerCenter", ChildAlignment::LowerCenter},
                                                    {"LowerRight", ChildAlignment::LowerRight}});
    RegisterEnum<GridCorner>("GridCorner", {{"UpperLeft", GridCorner::UpperLeft},
                                            {"UpperRight", GridCorner::UpperRight},
                                            {"LowerLeft", GridCorner::LowerLeft},
                                            {"LowerRight", GridCorner::LowerRight}});
    RegisterEnum<GridAxis>("GridAxis", {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
    RegisterEnum<GridConstraint>("GridConstraint", {{"Flexible", GridConstraint::Flexible},
                                                    {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                    {"FixedRowCount", GridConstraint::FixedRowCount}});
    Register<Padding>("Padding");
    Register<Layout>("Layout");
    Register<LayoutOverride>("LayoutOverride");
    Register<LayoutController>("LayoutController");
    Register<ContentSizeFitter>("ContentSizeFitter");
    Register<LayoutGroup>("LayoutGroup");
    Register<LinearLayoutGroup>("LinearLayoutGroup");
    Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    Register<GridLayoutGroup>("GridLayoutGroup");
}

void RegisterGraphics() {
    RegisterEnum<ImageType>(
        "ImageType", {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>(
        "FillMethod",
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial", FillMethod::Radial}});
    Register<GradientKey>("GradientKey");
    Register<Gradient>("Gradient");
    Register<Graphic>("Graphic");
    Register<MeshEffect>("MeshEffect");
    Register<CanvasImage>("CanvasImage");
    Register<CanvasRawImage>("CanvasRawImage");
    Register<TextGraphic>("TextGraphic");
    Register<CanvasText>("CanvasText");
    Register<RichCanvasText>("RichCanvasText");
    Register<CanvasMask>("CanvasMask");
    Register<RectMask>("RectMask");
    Register<StencilMask>("StencilMask");
}

void RegisterControls() {
    RegisterEnum<NavigationMode>("NavigationMode",
                                 {{"None", NavigationMode::None}, {"Automatic", NavigationMode::Automatic}});
    RegisterEnum<ScrollEnds>("ScrollEnds", {{"Unrestricted", ScrollEnds::Unrestricted},
                                            {"Elastic", ScrollEnds::Elastic},
                                            {"Clamped", ScrollEnds::Clamped}});
    Register<PointerEvent>("PointerEvent");
    Register<Selectable>("Selectable");
    Register<PointerRouter>("PointerRouter");
    Register<Button>("Button");
    Register<Toggle>("Toggle");
    Register<Slider>("Slider");
    Register<InputField>("InputField");
    Register<DropDown>("DropDown");
    Register<ScrollView>("ScrollView");
}

}  // namespace

void RegisterCanvasTypes() {
    RegisterCanvases();
    RegisterLayouts();
    RegisterGraphics();
    RegisterControls();
}

}  // namespace Zarn::Platform
