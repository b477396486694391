#pragma once

#include "core/Shell.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Fills the first `InfiniteList` below it with three rows in black and white. Templates know it as "test".
class test : public Component {
public:
    static void Describe(TypeBuilder<test>& type);

protected:
    void OnFirstFrame() override;
};

}  // namespace Zarn
