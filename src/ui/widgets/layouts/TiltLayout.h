#pragma once

#include "core/Shell.h"
#include "platform/canvas/CanvasElement.h"

namespace Zarn {

/// Marks an object that the slanted layouts shift sideways.
class TiltChild : public CanvasElement {
public:
    const Ref<RectNode>& rectTrans() const { return rectNode(); }
    /// Its parent when it was created.
    const Ref<RectNode>& parentRectTrans() const { return m_parentRectTrans; }

    /// Its height in `layout`: that of its row, which is its parent unless it lies directly in the layout.
    float RowY(const Node& layout) const;
    void SetLocalX(float x);

    static void Describe(TypeBuilder<TiltChild>& type);

protected:
    void OnCreate() override;

private:
    Ref<RectNode> m_parentRectTrans;
};

/// Shifts each `TiltChild` below it sideways in proportion to its height, when asked to.
class TiltLayout : public Component {
public:
    float m_slope = 1;

    void RefreshLayout();

    static void Describe(TypeBuilder<TiltLayout>& type);
};

}  // namespace Zarn
