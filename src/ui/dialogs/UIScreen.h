#pragma once

#include "ui/panels/UIBase.h"

namespace Zarn {

/// The health advice that start-up may show first. Its template says it all.
class UIScreen : public UIBase {
public:
    static void Describe(TypeBuilder<UIScreen>& type);
};

}  // namespace Zarn
