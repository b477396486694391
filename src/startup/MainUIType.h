#pragma once

#include <string>

#include "core/Shell.h"

namespace Zarn {

/// The names of the panels that the shell opens itself.
struct MainUIType {
    static inline const std::string UIScreen = "UIScreen";
    static inline const std::string UIGMTools = "UIGMTools";
    static inline const std::string UIForward = "UIForward";
    static inline const std::string UIInital = "UIInital";
    static inline const std::string UILogin = "UILogin";  ///< Script code provides it.
    static inline const std::string UIUrgentNotice = "UIUrgentNotice";
};

}  // namespace Zarn
