#pragma once

#include "platform/canvas/CanvasElement.h"

namespace Zarn::Platform {

/// Hides the maskable graphics below its object where they leave it, from the eye and from the pointer.
class CanvasMask : public CanvasElement {
public:
    static void Describe(TypeBuilder<CanvasMask>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Clips to its rectangle. It needs no graphic, and costs no draw call of its own.
class RectMask : public CanvasMask {
public:
    static void Describe(TypeBuilder<RectMask>& type);
};

/// Clips to the shape of the graphic on its object.
class StencilMask : public CanvasMask {
public:
    bool showGraphic() const { return m_showGraphic; }
    void set_showGraphic(bool show);

    static void Describe(TypeBuilder<StencilMask>& type);

private:
    bool m_showGraphic = true;
};

}  // namespace Zarn::Platform
