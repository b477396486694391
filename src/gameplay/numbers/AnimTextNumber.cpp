/*
 * Sets the text of one number object and notes whether it is the critical tag, which later decides
 * the animation that `Show` plays.
 */
#include "gameplay/numbers/AnimTextNumber.h"

#include "core/Required.h"
#include "platform/base/text/Strings.h"

namespace Zarn {
namespace {

constexpr char32_t kCritTag = 'C';
constexpr Vector3 kCritTagLift{0, 9, 0};

}  // namespace

AnimTextNumber::AnimTextNumber(Ref<SceneObject> object, const Component& owner) : m_object(std::move(object)) {
    const Ref<Node> value = Required(m_object->node()->Find("Value"), owner, "the child Number/Value");
    m_value = Required(value->GetComponent<TextGraphic>(), owner, "a text on Number/Value");
    m_animator = Required(value->GetComponent<Animator>(), owner, "an Animator on Number/Value");
    if (const Ref<Node> mask = value->Find("Mask")) m_lightValue = mask->GetComponent<TextGraphic>();
}

float AnimTextNumber::SetInfo(const Ref<Font>& font, char32_t c, float critScale) {
    SetInfo(font, Strings::ToUtf8(std::u32string_view(&c, 1)));
    if (m_lightValue) m_lightValue->set_text(m_value->text());

    m_isCritTag = c == kCritTag;
    // Scale and position are set for plain characters too, because an object that held the tag
    // before may be reused for a digit.
    const float scale = m_isCritTag ? critScale : 1;
    m_value->node()->set_localScale(Vector3::one() * scale);
    m_value->node()->set_localPosition(m_isCritTag ? kCritTagLift : Vector3());
    // The width is taken unscaled, so a glyph 12 wide at a `critScale` of 1.5 advances by 18.
    return m_advance = m_value->preferredWidth() * scale;
}

void AnimTextNumber::SetInfo(const Ref<Font>& font, const std::string& str) {
    if (font) m_value->set_font(font);
    m_value->set_text(str);
}

void AnimTextNumber::PlaceAt(float x) {
    // The y and z that the object already has are kept; the layout runs along x alone.
    const Vector3 position = m_object->node()->localPosition();
    m_object->node()->set_localPosition({x, position.y, position.z});
}

void AnimTextNumber::Show() {
    m_object->SetActive(true);
    m_animator->Play(m_isCritTag ? "Crit" : "Value");
}

void AnimTextNumber::Hide() {
    // An object destroyed meanwhile is passed over, as its entry stays in the list.
    if (m_object) m_object->SetActive(false);
}

}  // namespace Zarn
