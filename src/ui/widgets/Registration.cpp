#include "ui/widgets/Registration.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/widgets/NumberRoll.h"
#include "ui/widgets/UIRaycast.h"
#include "ui/widgets/UITweenProgress.h"
#include "ui/widgets/layouts/RoundAnimaton.h"
#include "ui/widgets/layouts/RoundLayout.h"
#include "ui/widgets/layouts/SuperTiltLayout.h"
#include "ui/widgets/lists/InfiniteList.h"
#include "ui/widgets/lists/InfiniteListDemo.h"
#include "ui/widgets/lists/LoopList.h"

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
    RegisterEnum<LoopList::DropDirection>("LoopList.DropDirection", {{"Horizatal", LoopList::DropDirection::Horizatal},
                                                                     {"Verticle", LoopList::DropDirection::Verticle}});
    RegisterEnum<LoopList::AutoTimeType>("LoopList.AutoTimeType",
                                         {{"秒", LoopList::AutoTimeType::秒}, {"分钟", LoopList::AutoTimeType::分钟}});
    RegisterEnum<LoopList::AutoExcType>("LoopList.AutoExcType",
                                        {{"Next", LoopList::AutoExcType::Next}, {"Last", LoopList::AutoExcType::Last}});
    Register<LoopList>("LoopList");
    Register<InfiniteListChild>("InfiniteListChild");
    Register<InfiniteList>("InfiniteList");
    Register<test>("test");
}

}  // namespace

void RegisterWidgetTypes() {
    Register<UIRaycast>("UIRaycast");
    Register<UITweenProgress>("UITweenProgress");
    Register<NumberRoll>("NumberRoll");
    RegisterLayouts();
    RegisterLists();
}

}  // namespace Zarn
