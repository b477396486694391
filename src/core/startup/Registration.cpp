#include "core/startup/Registration.h"

#include "core/startup/Main.h"
#include "core/startup/MainUIType.h"
#include "core/startup/UIInital.h"

namespace Zarn {

// Registers the startup types under the names given here. MainUIType also has its static fields
// listed one by one, so a new field needs its own line to be registered.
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
