/*
 * Measures what a canvas of many images and texts costs: work in unchanged frames, draw calls, and
 * the time to change one text against the time to build everything. FillCanvas makes the scene for
 * each benchmark. Those that count report a counter named figure, while the last two are left to
 * the benchmark's own clock.
 */
#include "Figure.h"
#include "platform/canvas/graphics/CanvasImage.h"
#include "platform/canvas/graphics/TextGraphic.h"
#include "platform/canvas/layout/GridLayoutGroup.h"
#include "platform/render/Graphics.h"
#include "support/CanvasTest.h"
#include "support/Stage.h"

namespace Zarn::Bench {
namespace {

using benchmark::State;
using Testing::SteppedEngine;

/// A canvas whose grid holds so many images with one sprite, and then so many texts.
Ref<Canvas> FillCanvas(int images, int texts) {
    Ref<Canvas> canvas = Testing::MakeCanvas();
    canvas->sceneObject()->AddComponent<GridLayoutGroup>()->set_cellSize({18, 18});
    const Ref<Sprite> sprite = Testing::MakeSquare();
    // Indices below images become images and the rest texts, so FillCanvas(1000, 1000) makes the
    // texts Item 1000 to Item 1999.
    for (int index = 0; index < images + texts; ++index) {
        // Each element lies in a cell of its own, as the parts of a list's items do.
        const Ref<RectNode> cell = SceneObject::Create("Cell", canvas->node())->RequireRectNode();
        const Ref<SceneObject> element = SceneObject::Create("Element", cell);
        if (index < images) {
            element->AddComponent<CanvasImage>()->set_sprite(sprite);
        } else {
            element->AddComponent<CanvasText>()->set_text("Item " + std::to_string(index));
        }
    }
    return canvas;
}

void IdleFrameWork(State& state) {
    SteppedEngine engine;
    const auto graphics = FillCanvas(1000, 1000)->sceneObject()->GetComponentsInChildren<Graphic>();
    const auto work = [&] {
        std::int64_t sum = Allocations();
        for (const Ref<Graphic>& graphic : graphics) sum += graphic->drawVersion();
        return sum;
    };
    engine.Frames(3);
    // Taken after three frames, so the first layout and drawing do not count. The figure is the
    // difference over all iterations, not a mean, so a single rebuild is not averaged away.
    const std::int64_t before = work();
    for (auto _ : state) engine.Frame();
    state.counters["figure"] = static_cast<double>(work() - before);
}

// The counts are template parameters so that each pair gives a function of State alone, which the
// table below can name.
template <int images, int texts>
void DrawCalls(State& state) {
    SteppedEngine engine;
    Testing::DrawHeadless();
    FillCanvas(images, texts);
    engine.Frames(2);
    // No frame runs in this loop; the figure is the count left by the second frame above.
    for (auto _ : state) benchmark::DoNotOptimize(Graphics::drawCalls());
    state.counters["figure"] = Graphics::drawCalls();
}

void BuildingACanvas(State& state) {
    SteppedEngine engine;
    for (auto _ : state) {
        const Ref<Canvas> canvas = FillCanvas(1000, 1000);
        engine.Frame();
        // Destroying the canvas and the frame after it are not timed, and each round starts
        // without the canvas of the last one.
        state.PauseTiming();
        Object::DestroyImmediate(canvas->sceneObject());
        engine.Frame();
        state.ResumeTiming();
    }
}

void ChangingOneText(State& state) {
    SteppedEngine engine;
    const Ref<CanvasText> text = FillCanvas(1000, 1000)->sceneObject()->GetComponentsInChildren<CanvasText>().front();
    engine.Frames(3);
    int count = 0;
    for (auto _ : state) {
        // Each round sets a new string, Count 1 and then Count 2, so no iteration repeats the text
        // that is already there.
        text->set_text("Count " + std::to_string(++count));
        engine.Frame();
    }
}

const Figure kFigures[] = {
    {"canvas: rebuilds and allocations in unchanged frames", IdleFrameWork, 0},
    {"canvas: draw calls for 2,000 images", DrawCalls<2000, 0>, 1},
    {"canvas: draw calls for 200 texts", DrawCalls<0, 200>, 1},
    {"canvas: changing one text of 2,000 elements against building them", ChangingOneText, BuildingACanvas, 0.1},
};

}  // namespace

}  // namespace Zarn::Bench
