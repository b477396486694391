/*
 * Builds objects from JSON templates, puts them into the scene and finds where on the screen they
 * lie, for tests that point at a canvas.
 */
#include "platform/assets/Templates.h"
#include "platform/canvas/CanvasSpace.h"
#include "support/CanvasTest.h"

namespace Zarn::Testing {

// The middle goes from the element's own space to the world and then through the canvas's event
// camera, so the element must lie below a canvas.
Vector2 ScreenPointOf(const Ref<Component>& element) {
    const Ref<RectNode> rect = element->node().As<RectNode>();
    const Vector3 middle = rect->TransformPoint(Vector3::From(rect->rect().center()));
    return CanvasSpace::WorldToScreen(middle, element->sceneObject()->GetComponentInParent<Canvas>()->eventCamera());
}

Ref<Canvas> MakeCanvas() {
    return BuildBelow(nullptr, R"({"name": "Canvas", "Canvas": {}, "CanvasRayCaster": {}})")->GetComponent<Canvas>();
}

Ref<SceneObject> BuildBelow(const Ref<Node>& parent, std::string_view json) {
    Ref<SceneObject> object = Templates::Build(Json::Parse(json));
    object->EnterScene(parent);
    return object;
}

void CanvasTest::Show(std::string_view json) {
    // Destroyed at once, so that the old root is gone before the new one runs its first frame.
    Object::DestroyImmediate(root);
    root = BuildBelow(canvas->node(), json);
    engine.Frame();
}

}  // namespace Zarn::Testing
