/*
 * Times list scrolling, grid refresh and text rebuilding, and counts the objects that scrolling
 * creates. Each benchmark builds its scene ahead of its state loop, so that setup stays out of the
 * measured time, and then changes something in every iteration to give the widget work. The table
 * at the end pairs a benchmark with its baseline and a limit, or gives a limit alone.
 */
#include "Figure.h"
#include "support/CanvasTest.h"
#include "support/TestPackage.h"
#include "ui/panels/UIMgr.h"
#include "ui/widgets/lists/InfiniteList.h"
#include "ui/widgets/lists/UISuperLayoutGroup.h"
#include "ui/widgets/text/UITextOutline.h"

namespace Zarn::Bench {
namespace {

using benchmark::State;
using Testing::BuildBelow;
using Testing::MakeCanvas;
using Testing::SteppedEngine;

constexpr int kCells = 100'000;
constexpr int kGlyphs = 500;

/// Scrolls up and down over the last 60 rows. Gives the number of objects that this created.
std::size_t ScrollList(State& state, int rows) {
    constexpr float kStep = 30;
    constexpr int kFramesPerSweep = 100;
    SteppedEngine engine;
    const Ref<SceneObject> view =
        BuildBelow(MakeCanvas()->node(), R"({"RectNode": {"sizeDelta": [300, 500], "pivot": [0.5, 1]},
        "RectMask": {}, "ScrollView": {"content": "Content"}, "children": [
        {"name": "Content", "InfiniteList": {"m_ChildPrb": "Item"}, "children": [
            {"name": "Item", "RectNode": {"sizeDelta": [300, 50]}, "InfiniteListChild": {}, "UIContentSizeFitter": {}, "CanvasText": {}}]}]})");
    const Ref<InfiniteList> list = view->GetComponentsInChildren<InfiniteList>().front();
    // The index modulo 100 keeps labels between "Row 0" and "Row 99", so a list of 1,000,000 rows
    // sets texts no longer than a list of 100 does.
    list->onVisible = [](const Ref<InfiniteListChild>& item) {
        item->GetComponent<CanvasText>()->set_text("Row " + std::to_string(item->index() % 100));
    };
    list->Initialize(rows, 20, true);
    // These frames run before the first marker is made, so objects that the list creates while it
    // settles are not counted.
    engine.Frames(3);

    // Ids serve as a counter of created objects. Two markers in a row show how far one marker
    // alone moves it, and the return value takes that off for the last marker. With ids 10, 12
    // and, after an idle loop, 14, the result is 14 - 12 - (12 - 10) = 0.
    const auto newestId = [] { return SceneObject::Create("Marker")->id(); };
    const std::int64_t first = newestId();
    const std::int64_t second = newestId();
    int frame = 0;
    for (auto _ : state) {
        // Integer division makes the sweeps: frames 0 to 99 move by -30, frames 100 to 199 by +30.
        // A sweep covers 3,000 units, which is 60 rows of 50, and 200 frames end where they began.
        const float step = frame++ / kFramesPerSweep % 2 == 0 ? -kStep : kStep;
        list->rectNode()->set_anchoredPosition(list->rectNode()->anchoredPosition() + Vector2{0, step});
        engine.Frame();
    }
    return newestId() - second - (second - first);
}

// The row count is a template argument so that each instance is a plain function of State, as the
// table takes it.
template <int rows>
void ScrollingAList(State& state) {
    ScrollList(state, rows);
}

// The reporter takes the "figure" counter in place of the time.
void ObjectsMadeByScrolling(State& state) {
    state.counters["figure"] = static_cast<double>(ScrollList(state, 1'000'000));
}

void RefreshingAGrid(State& state) {
    SteppedEngine engine;
    const Testing::TestPackage package;
    package.AddFromSample("resources/ui");
    package.Build();
    package.Install();
    UIMgr::Inst().Init();
    const Ref<UISuperLayoutGroup> grid =
        BuildBelow(UIMgr::Inst().mainCanvas()->node(), R"({"RectNode": {"pivot": [0, 1]},
        "UISuperLayoutGroup": {"constraint": "FixedColumnCount", "constraintCount": 4}})")
            ->GetComponent<UISuperLayoutGroup>();
    grid->SpawnList(kCells);
    float direction = 1;
    for (auto _ : state) {
        // 100,000 cells in 4 columns make 25,000 rows, so at 100 units a row this is the middle.
        // The sign flips first, giving 1,249,900, then 1,250,100, and each refresh meets a moved
        // view.
        grid->rectNode()->set_anchoredPosition({0, 1'250'000 + 100 * (direction = -direction)});
        grid->RefreshVisible();
    }
}

/// The same cells as the grid's, a centre each, tested against the same view: the work that the grid cannot avoid.
void TestingPlainCentres(State& state) {
    constexpr Vector2 kCell{100, 100};
    std::vector<Vector2> centres;
    for (int row = 0; row < kCells / 4; ++row) {
        for (const float x : {0, 100, 200, 300})
            centres.push_back(Vector2{x, -100 * static_cast<float>(row)} + kCell / 2);
    }
    Rect view{0, -1'250'000, 720, 1280};
    for (auto _ : state) {
        // Makes the compiler assume that the view may have changed, so it cannot compute the count
        // once and reuse it for all iterations.
        benchmark::DoNotOptimize(view);
        // Growing the view by half a cell on each side turns the overlap of a cell into a test of
        // its centre: one centred at x = -50 still touches the edge at 0.
        const Vector2 min = view.min() - kCell / 2;
        const Vector2 max = view.max() + kCell / 2;
        benchmark::DoNotOptimize(std::ranges::count_if(centres, [&](const Vector2 centre) {
            return centre.y >= min.y && centre.y <= max.y && centre.x >= min.x && centre.x <= max.x;
        }));
    }
}

template <bool isOutlined>
void RebuildingAText(State& state) {
    SteppedEngine engine;
    const Ref<SceneObject> object =
        BuildBelow(MakeCanvas()->node(), R"({"RectNode": {"sizeDelta": [700, 1200]}, "CanvasText": {}})");
    std::string glyphs;
    for (int glyph = 0; glyph < kGlyphs; ++glyph) glyphs += static_cast<char>('a' + glyph % 26);
    const Ref<CanvasText> text = object->GetComponent<CanvasText>();
    text->set_text(glyphs);
    if (isOutlined) {
        const Ref<UITextOutline> outline = object->AddComponent<UITextOutline>();
        outline->outlineWidth = outline->shadowOutlineWidth = 2;
        outline->bUseShadow = true;
    }
    engine.Frames(5);
    for (auto _ : state) {
        // The text itself stays the same in the loop, so it is marked dirty to have its vertices
        // rebuilt in each frame.
        text->SetVerticesDirty();
        engine.Frame();
    }
}

// With a baseline, the last number limits the ratio of ours to it; without one, it limits the
// measured value itself, so 0 allows no created object.
const Figure kFigures[] = {
    {"widgets: scrolling 1,000,000 rows against 100", ScrollingAList<1'000'000>, ScrollingAList<100>, 1.2},
    {"widgets: objects created by scrolling", ObjectsMadeByScrolling, 0},
    {"widgets: visibility of 100,000 cells", RefreshingAGrid, TestingPlainCentres, 3},
    {"widgets: outlined and shadowed text of 500 glyphs against plain", RebuildingAText<true>, RebuildingAText<false>,
     4},
};

}  // namespace

}  // namespace Zarn::Bench
