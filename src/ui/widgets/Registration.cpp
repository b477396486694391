/*
 * Passes widget classes to `Register`, each with the string name it goes by, and the enums of the
 * loop list to `RegisterEnum`. `RegisterWidgetTypes` is the one entry point that the header
 * offers; it registers five types itself and then runs four helpers, visible only here, that group
 * the rest by kind. A new widget needs its own line in one of these functions besides its
 * `Describe`. The names are literals, so renaming a class in C++ does not rename it here.
 */
#include "ui/widgets/Registration.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/widgets/NumberRoll.h"
#include "ui/widgets/References.h"
#include "ui/widgets/UIRaycast.h"
#include "ui/widgets/UITweenProgress.h"
#include "ui/widgets/drag/UIDrag.h"
#include "ui/widgets/drag/UIObjectDrag.h"
#include "ui/widgets/drag/UIScrollDrag.h"
#include "ui/widgets/images/ImageGroup.h"
#include "ui/widgets/images/LanguageImage.h"
#include "ui/widgets/images/UIGrayColor.h"
#include "ui/widgets/images/UIRawImageAnim.h"
#include "ui/widgets/layouts/RoundAnimaton.h"
#include "ui/widgets/layouts/RoundLayout.h"
#include "ui/widgets/layouts/SuperTiltLayout.h"
#include "ui/widgets/lists/InfiniteList.h"
#include "ui/widgets/lists/InfiniteListDemo.h"
#include "ui/widgets/lists/LoopList.h"
#include "ui/widgets/lists/UISuperLayoutGroup.h"
#include "ui/widgets/text/LanguageText.h"
#include "ui/widgets/text/OutlineMesh.h"
#include "ui/widgets/text/TextGroup.h"
#include "ui/widgets/text/UIRichTextClick.h"
#include "ui/widgets/text/UITextOutline.h"

namespace Zarn {
namespace {

void RegisterLayouts() {
    Register<UIContentSizeFitter>("UIContentSizeFitter");
    Register<RoundAnimaton>("RoundAnimaton");
    Register<RoundLayout>("RoundLayout");
    Register<TiltChild>("TiltChild");
    Register<TiltLayout>("TiltLayout");
    Register<SuperTiltLayout>("SuperTiltLayout");
}

void RegisterLists() {
    // Each pair ties a string to an enumerator. The two are independent: a changed string still
    // compiles, yet the value then goes by another name. The enums are registered ahead of
    // `LoopList`, which they name as their second type argument.
    RegisterEnum<LoopList::DropDirection, LoopList>("DropDirection", {{"Horizatal", LoopList::DropDirection::Horizatal},
                                                                      {"Verticle", LoopList::DropDirection::Verticle}});
    // These names are not ASCII, in the strings and the enumerators alike, so the encoding of the
    // file has to survive an edit.
    RegisterEnum<LoopList::AutoTimeType, LoopList>(
        "AutoTimeType", {{"秒", LoopList::AutoTimeType::秒}, {"分钟", LoopList::AutoTimeType::分钟}});
    RegisterEnum<LoopList::AutoExcType, LoopList>(
        "AutoExcType", {{"Next", LoopList::AutoExcType::Next}, {"Last", LoopList::AutoExcType::Last}});
    Register<LoopList>("LoopList");
    Register<InfiniteListChild>("InfiniteListChild");
    Register<InfiniteList>("InfiniteList");
    Register<test>("test");
    Register<UISuperLayoutGroup>("UISuperLayoutGroup");
}

void RegisterDrags() {
    Register<UIDrag>("UIDrag");
    Register<UIObjectDrag>("UIObjectDrag");
    Register<UIScrollDragChild>("UIScrollDragChild");
    Register<UIScrollDrag>("UIScrollDrag");
}

void RegisterTextsAndImages() {
    // Runs ahead of the registrations below, so the shader is registered before the text
    // components are.
    OutlineMesh::RegisterShader();
    Register<UITextOutline>("UITextOutline");
    Register<UIRichTextClick>("UIRichTextClick");
    Register<TextGroup>("TextGroup");
    Register<LanguageText>("LanguageText");
    Register<LanguageImage>("LanguageImage");
    Register<ImageGroup>("ImageGroup");
    Register<UIGrayColor>("UIGrayColor");
    Register<UIRawImageAnim>("UIRawImageAnim");
}

}  // namespace

void RegisterWidgetTypes() {
    Register<UIRaycast>("UIRaycast");
    Register<UITweenProgress>("UITweenProgress");
    Register<NumberRoll>("NumberRoll");
    Register<ObjectReference>("ObjectReference");
    Register<TextureReference>("TextureReference");
    RegisterLayouts();
    RegisterLists();
    RegisterDrags();
    RegisterTextsAndImages();
}

}  // namespace Zarn
