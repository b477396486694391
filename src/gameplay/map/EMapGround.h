#pragma once

#include <optional>

#include "gameplay/map/EMapBuilding.h"

namespace Zarn {

/// A ground tile in the map editor. Its template has a sprite, "Style", and a text, "WayState".
class EMapGround : public Component {
public:
    int m_x = 0;
    int m_y = 0;
    int m_height = 0;
    std::uint32_t m_groundType = 0;
    Ref<EMapBuilding> m_building;
    Ref<SpriteRenderer> m_style;
    Ref<SceneObject> m_wayObj;  ///< The way marker, which the template names. It starts hidden.
    Ref<WorldText> m_wayState;

    /// Without a colour it is white again.
    void SetStyleSprite(Ref<Sprite> sp, std::optional<Color> color = std::nullopt);

    static void Describe(TypeBuilder<EMapGround>& type);

private:
    void OnCreate() override;
};

}  // namespace Zarn
