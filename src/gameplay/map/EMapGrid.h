#pragma once

#include "gameplay/map/EMapGround.h"

namespace Zarn {

/// A cell of the map editor's grid. Its template has a sprite, "Type", and the children "Cursor", "BG" and "OffSet".
class EMapGrid : public Component {
public:
    int m_x = 0;
    int m_y = 0;
    Ref<EMapGround> m_mapGround;
    Ref<SpriteRenderer> m_typeSp;
    Ref<SceneObject> m_cursor;
    Ref<SceneObject> m_bg;
    Ref<SceneObject> m_offSet;

    /// The ground view keeps it; without one it is 0. Creation sets it to 0.
    std::uint32_t GroundType() const { return m_mapGround ? m_mapGround->m_groundType : 0; }
    void set_GroundType(std::uint32_t type);
    bool Cursor() const;
    void set_Cursor(bool isShown);

    static void Describe(TypeBuilder<EMapGrid>& type);

private:
    void OnCreate() override;
};

}  // namespace Zarn
