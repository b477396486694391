#pragma once

#include "core/Shell.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Keeps its scene object across scene loads, and then removes itself.
class DontDestroy : public Component {
public:
    static void Describe(TypeBuilder<DontDestroy>& type);

private:
    void OnCreate() override;
};

}  // namespace Zarn
