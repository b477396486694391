#pragma once

#include "platform/canvas/layout/Layout.h"

namespace Zarn::Platform {

/// Says how much room its object asks for, in place of what its text, image or group would. A negative figure is left
/// to them.
class LayoutOverride : public CanvasElement {
public:
    Vector2 minSize() const { return m_minSize; }
    void set_minSize(Vector2 size) { Change(m_minSize, size); }
    Vector2 preferredSize() const { return m_preferredSize; }
    void set_preferredSize(Vector2 size) { Change(m_preferredSize, size); }
    Vector2 flexibleSize() const { return m_flexibleSize; }
    void set_flexibleSize(Vector2 size) { Change(m_flexibleSize, size); }
    /// The parent's layout group leaves this object alone.
    bool ignoreLayout() const { return m_ignoreLayout; }
    void set_ignoreLayout(bool ignore) { Change(m_ignoreLayout, ignore); }

    LayoutSize ApplyTo(LayoutSize size, int axis) const;

    static void Describe(TypeBuilder<LayoutOverride>& type);

protected:
    void OnEnabled() override { Layout::MarkDirty(*node()); }
    void OnDisabled() override { Layout::MarkDirty(*node()); }

private:
    template <class T>
    void Change(T& setting, T value) {
        if (std::exchange(setting, value) != value && isActiveAndEnabled()) Layout::MarkDirty(*node());
    }

    Vector2 m_minSize{-1, -1};
    Vector2 m_preferredSize{-1, -1};
    Vector2 m_flexibleSize{-1, -1};
    bool m_ignoreLayout = false;
};

}  // namespace Zarn::Platform
