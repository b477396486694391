#pragma once

#include "core/Shell.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// At its creation, copies the screen into a new texture and gives that to the raw image on its object.
class Shot : public Component {
public:
    static void Describe(TypeBuilder<Shot>& type);

private:
    void OnCreate() override;
};

}  // namespace Zarn
