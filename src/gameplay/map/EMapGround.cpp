/*
 * Prepares the parts of a ground tile and changes its picture. The coordinates, height, type and
 * building are plain data that this code registers but does not act on.
 */
#include "gameplay/map/EMapGround.h"

#include "gameplay/map/MapParts.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void EMapGround::OnCreate() {
    m_wayState = RequiredChild<WorldText>(*this, "WayState");
    m_style = RequiredChild<SpriteRenderer>(*this, "Style");
    // Unlike the two parts above, the marker is not looked up by name, so it must be assigned
    // before creation.
    Required(m_wayObj, *this, "the way marker m_wayObj")->SetActive(false);
}

void EMapGround::SetStyleSprite(Ref<Sprite> sp, std::optional<Color> color) {
    // Set on each call, so a tint from an earlier sprite does not carry over.
    m_style->set_color(color.value_or(Color::white()));
    m_style->set_sprite(std::move(sp));
}

void EMapGround::Describe(TypeBuilder<EMapGround>& type) {
    using T = EMapGround;
    type.Base<Component>()
        .Field("m_x", &T::m_x)
        .Field("m_y", &T::m_y)
        .Field("m_height", &T::m_height)
        .Field("m_groundType", &T::m_groundType)
        .Field("m_building", &T::m_building)
        .Field("m_style", &T::m_style)
        .Field("m_wayObj", &T::m_wayObj)
        .Field("m_wayState", &T::m_wayState);
    type.Method("SetStyleSprite", &T::SetStyleSprite).Defaults(nullptr);
}

}  // namespace Zarn
