#pragma once

#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

/// Fades, disables or lets the pointer through everything on and below its object. Nested groups combine.
class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    void set_alpha(float alpha);
    bool interactable() const { return m_interactable; }
    void set_interactable(bool interactable);
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void set_blocksRaycasts(bool blocks);

    /// Whether every running group on and above `node` is interactable.
    static bool AllowsInteraction(const Node& node);

    static void Describe(TypeBuilder<CanvasGroup>& type);

protected:
    void OnEnabled() override { OnSwitched(); }
    void OnDisabled() override { OnSwitched(); }

private:
    void OnSwitched();
    void RefreshControls();

    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

}  // namespace Zarn::Platform
