/*
 * Enters the panel names, the first scene's component and the start-up screen into the type
 * registry, each under a string equal to its C++ name.
 */
#include "startup/Registration.h"

#include "startup/Main.h"
#include "startup/MainUIType.h"
#include "startup/UIInital.h"

namespace Zarn {

void RegisterStartupTypes() {
    Register<MainUIType>("MainUIType")
        .StaticField("UIScreen", &MainUIType::UIScreen)
        .StaticField("UIGMTools", &MainUIType::UIGMTools)
        .StaticField("UIForward", &MainUIType::UIForward)
        .StaticField("UIInital", &MainUIType::UIInital)
        .StaticField("UILogin", &MainUIType::UILogin)
        .StaticField("UIUrgentNotice", &MainUIType::UIUrgentNotice);
    Register<Main>("Main");
    Register<UIInital>("UIInital");
}

}  // namespace Zarn
