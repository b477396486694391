#pragma once

#include <vector>

#include "core/Shell.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {

/// Switches other objects on and off with itself.
class SyncActive : public Component {
public:
    std::vector<Ref<SceneObject>> sceneObjects;  ///< Empty slots are skipped.
    bool isReverse = false;                      ///< They take the opposite state.

    static void Describe(TypeBuilder<SyncActive>& type);

private:
    void OnEnabled() override { SetAll(!isReverse); }
    void OnDisabled() override { SetAll(isReverse); }

    void SetAll(bool active) const;
};

}  // namespace Zarn
