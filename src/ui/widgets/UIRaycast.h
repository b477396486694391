#pragma once

#include "core/Shell.h"
#include "platform/canvas/graphics/Graphic.h"

namespace Zarn {

/// Catches the pointer over its rectangle and draws nothing.
class UIRaycast : public Graphic {
public:
    static void Describe(TypeBuilder<UIRaycast>& type);

protected:
    void FillMesh(std::vector<Vertex>& /*vertices*/) override {}
};

}  // namespace Zarn
