/*
 * Gives a grid cell access to its parts and passes its ground type on to the linked EMapGround.
 * The cell stores no type of its own, so m_mapGround has to be linked before a type is set.
 */
#include "gameplay/map/EMapGrid.h"

#include "gameplay/map/MapParts.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void EMapGrid::OnCreate() {
    m_typeSp = RequiredChild<SpriteRenderer>(*this, "Type");
    m_cursor = RequiredChild<Node>(*this, "Cursor")->sceneObject();
    m_bg = RequiredChild<Node>(*this, "BG")->sceneObject();
    m_offSet = Required(node()->Find("OffSet"), *this, "the child OffSet")->sceneObject();
    // Needs m_typeSp, so it follows the lookups. A ground linked by then has its type reset as
    // well.
    set_GroundType(0);
}

void EMapGrid::set_GroundType(std::uint32_t type) {
    if (m_mapGround) m_mapGround->m_groundType = type;
    m_typeSp->set_color(Color::clear());  // No ground type has a tint.
}

bool EMapGrid::Cursor() const {
    // The cursor's own flag, which stays true when a parent is hidden.
    return m_cursor->activeSelf();
}

void EMapGrid::set_Cursor(bool isShown) {
    m_cursor->SetActive(isShown);
}

void EMapGrid::Describe(TypeBuilder<EMapGrid>& type) {
    using T = EMapGrid;
    type.Base<Component>()
        .Field("m_x", &T::m_x)
        .Field("m_y", &T::m_y)
        .Field("m_mapGround", &T::m_mapGround)
        .Field("m_typeSp", &T::m_typeSp)
        .Field("m_cursor", &T::m_cursor)
        .Field("m_bg", &T::m_bg)
        .Field("m_offSet", &T::m_offSet);
    type.Property("GroundType", &T::GroundType, &T::set_GroundType).Transient();
    type.Property("Cursor", &T::Cursor, &T::set_Cursor).Transient();
}

}  // namespace Zarn
