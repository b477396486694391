#pragma once

#include <cstdint>

#include "core/Shell.h"
#include "platform/render/world/SpriteRenderer.h"
#include "platform/render/world/WorldText.h"

namespace Zarn {

/// A building in the map editor. Its template has a placeholder sprite, "Style", and a label, "Name".
class EMapBuilding : public Component {
public:
    std::uint32_t buildingId = 0;  ///< Templates and scripts call it `id`.
    int lvl = 0;
    int m_x = 0;
    int m_y = 0;
    Ref<SpriteRenderer> m_style;
    Ref<WorldText> m_name;

    /// Shows the model and the name that the building table gives for the id and level. The old model goes even when
    /// the table has no such row.
    void RefreshView();

    static void Describe(TypeBuilder<EMapBuilding>& type);

private:
    void OnCreate() override;

    Ref<SceneObject> m_animNodeObj;
};

}  // namespace Zarn
