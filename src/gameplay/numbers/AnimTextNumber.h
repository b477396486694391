#pragma once

#include <string>

#include "core/Shell.h"
#include "platform/canvas/graphics/TextGraphic.h"
#include "platform/motion/animator/Animator.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {

/// One object of an `AnimText`. Its child "Value" has a text and an animator with the states "Value" and "Crit", and
/// may have a second text, "Value/Mask", that lies over the first.
class AnimTextNumber {
public:
    /// Raises an error that names `owner` and the part that is missing.
    AnimTextNumber(Ref<SceneObject> object, const Component& owner);

    /// Shows one character, and gives its advance. The critical-hit tag is raised and scaled by `critScale`.
    float SetInfo(const Ref<Font>& font, char32_t c, float critScale);
    /// Shows a whole text, in the first text alone.
    void SetInfo(const Ref<Font>& font, const std::string& str);
    float advance() const { return m_advance; }

    void SetParent(const Ref<Node>& parent) { m_object->node()->SetParent(parent, false); }
    void PlaceAt(float x);
    /// Activates the object and plays its animation from the start.
    void Show();
    void Hide();

private:
    Ref<SceneObject> m_object;
    Ref<TextGraphic> m_value;
    Ref<TextGraphic> m_lightValue;
    Ref<Animator> m_animator;
    bool m_isCritTag = false;
    float m_advance = 0;
};

}  // namespace Zarn
