#pragma once

#include "support/UITest.h"

namespace Zarn::Testing {

/// For widgets that need the UI manager: they are shown on its main canvas, where one unit is one screen pixel.
class WidgetTest : public UITest {
protected:
    void Show(std::string_view json) {
        if (!ui.mainCanvas()) Start();
        root = BuildBelow(ui.mainCanvas()->node(), json);
        root->set_name("Widget");
        engine.Frame();
    }

    template <class T>
    Ref<T> At(std::string_view path = {}) const {
        return (path.empty() ? root->node() : root->node()->Find(path))->template GetComponent<T>();
    }
    Vector2 PointOf(std::string_view path = {}) const { return ScreenPointOf(At<Node>(path)); }

    Ref<SceneObject> root;
};

/// For screen points, which have been through a camera.
MATCHER_P(IsAt, expected, "is at " + expected.ToString()) {
    return (arg - expected).magnitude() < 0.1f;
}

}  // namespace Zarn::Testing
