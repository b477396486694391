#pragma once

#include <string_view>

#include "platform/canvas/Canvas.h"
#include "support/Hand.h"
#include "support/PixelTest.h"

namespace Zarn::Testing {

/// The screen point of the middle of an element's rectangle: where a player would tap it.
Vector2 ScreenPointOf(const Ref<Component>& element);
/// An overlay canvas that takes the pointer. One of its units is one screen pixel.
Ref<Canvas> MakeCanvas();
/// Builds a template from its JSON and puts it into the scene below `parent`.
Ref<SceneObject> BuildBelow(const Ref<Node>& parent, std::string_view json);

/// The fixture of tests that click and drag on a canvas. Those that check pixels call `DrawHeadless` first.
class CanvasTest : public EngineTest {
protected:
    /// Builds a template on the canvas, as `root`, and steps one frame.
    void Show(std::string_view json);

    /// The component at a path below `root`; without one, that on `root` itself.
    template <class T>
    Ref<T> At(std::string_view path = {}) const {
        return (path.empty() ? root->node() : root->node()->Find(path))->template GetComponent<T>();
    }
    Vector2 PointOf(std::string_view path = {}) const { return ScreenPointOf(At<Node>(path)); }
    void Click(std::string_view path = {}) { hand.Click(PointOf(path)); }

    Hand hand{engine};
    Ref<Canvas> canvas = MakeCanvas();
    Ref<SceneObject> root;
};

}  // namespace Zarn::Testing
