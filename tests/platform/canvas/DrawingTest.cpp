/*
 * Renders small canvases to a headless screen and checks them by single pixels, by counts of
 * pixels in one colour, and by the vertices produced. Pixel coordinates start at the lower left,
 * so an element at the centre with offset (90, 90) is seen at (190, 190). A change to an element
 * shows after the next engine frame, which is why the tests run one between a change and the look
 * at it.
 */
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/graphics/CanvasImage.h"
#include "platform/canvas/graphics/TextGraphic.h"
#include "platform/canvas/pointer/PointerRouter.h"
#include "platform/render/Graphics.h"
#include "support/CanvasTest.h"
#include "support/Stage.h"

namespace Zarn::Testing {
namespace {

/// A black screen of 200 x 200; an element without a size of its own covers 50 to 150.
class CanvasDrawingTest : public CanvasTest {
protected:
    CanvasDrawingTest() { DrawHeadless(200, 200); }
};

// Red comes first by its order, although it is the earliest sibling; with its canvas off, the last
// sibling wins.
TEST_F(CanvasDrawingTest, DrawsBySortingOrderThenTreeOrderAndFollowsChanges) {
    Show(R"({"CanvasGroup": {}, "RectNode": {}, "children": [
        {"name": "Red", "Canvas": {"overrideSorting": true, "sortingOrder": 1}, "CanvasImage": {"color": "#F00"}},
        {"name": "Green", "CanvasImage": {"color": "#0F0"}},
        {"name": "Blue", "CanvasImage": {"color": "#00F"}}]})");
    const auto middle = [&] {
        engine.Frame();
        return PixelAt(100, 100);
    };
    EXPECT_THAT(middle(), LooksLike(kRed));
    At<Canvas>("Red")->set_enabled(false);
    EXPECT_THAT(middle(), LooksLike(kBlue));
    At<Node>("Green")->SetAsLastSibling();
    EXPECT_THAT(middle(), LooksLike(kGreen));
    // Green and Blue share one draw call, even after their order has changed.
    EXPECT_EQ(Graphics::drawCalls(), 1);
    // Moved by 80, Green covers 130 and beyond, so the middle shows Blue at half strength on
    // black.
    At<RectNode>("Green")->set_anchoredPosition({80, 0});
    At<CanvasGroup>()->set_alpha(0.5f);
    EXPECT_THAT(middle(), LooksLike(Color{0, 0, 0.5f}));
}

TEST_F(CanvasDrawingTest, MasksClipToTheirRectangleAndShapeAndNest) {
    Show(R"({"RectNode": {"sizeDelta": [200, 60]}, "RectMask": {}, "children": [
        {"CanvasImage": {"cornerRadius": 50}, "StencilMask": {"showGraphic": false}, "children": [
            {"RectNode": {"sizeDelta": [400, 400], "anchoredPosition": [-200, 0]}, "CanvasImage": {"color": "#F00"}},
            {"RectNode": {"sizeDelta": [10, 10], "anchoredPosition": [90, 90]}, "CanvasImage": {"color": "#00F", "maskable": false}}]},
        {"RectNode": {"sizeDelta": [10, 10], "anchoredPosition": [80, 0]}, "CanvasImage": {"color": "#0F0"}}]})");
    // The RectMask keeps y from 70 to 130, the disc has radius 50 around (100, 100), and the red
    // image ends at x 100. This point is 45 from the centre, inside all three.
    EXPECT_THAT(PixelAt(55, 100), LooksLike(kRed));
    // The distance is the root of 47² + 27², about 54, while y 127 is still within the rectangle.
    EXPECT_THAT(PixelAt(53, 127), LooksLike(Color::black())) << "outside the disc";
    EXPECT_THAT(PixelAt(95, 135), LooksLike(Color::black())) << "outside the rectangle";
    EXPECT_THAT(PixelAt(120, 100), LooksLike(Color::black())) << "the hidden mask itself";
    // Blue is not maskable, so it shows even outside both the disc and the rectangle.
    EXPECT_THAT(PixelAt(190, 190), LooksLike(kBlue));
    EXPECT_THAT(PixelAt(180, 100), LooksLike(kGreen));
}

TEST_F(CanvasDrawingTest, AFilledImageCoversItsShare) {
    Show(R"({"CanvasImage": {"color": "#F00", "type": "Filled", "fillAmount": 0.25}})");
    const struct {
        FillMethod method;
        bool reversed;
        int x, y;
    } cases[] = {{FillMethod::Horizontal, false, 60, 100},
                 {FillMethod::Horizontal, true, 140, 100},
                 {FillMethod::Vertical, false, 100, 60},
                 {FillMethod::Radial, false, 140, 140},
                 {FillMethod::Radial, true, 60, 140}};
    for (const auto& [method, reversed, x, y] : cases) {
        At<CanvasImage>()->set_fillMethod(method);
        At<CanvasImage>()->set_fillReversed(reversed);
        engine.Frame();
        EXPECT_THAT(PixelAt(x, y), LooksLike(kRed));
        // A quarter of 100 x 100 is 2500 pixels for each method; the tolerance allows for slanted
        // or rounded edges.
        EXPECT_NEAR(CountPixels(kRed), 2500, 5);
    }
}

TEST_F(CanvasDrawingTest, ASlicedSpriteKeepsItsBorders) {
    Show(R"({"CanvasImage": {"type": "Sliced"}})");
    const Ref<Sprite> sprite = MakeSquare();
    sprite->set_rect({0, 0, 30, 30});
    sprite->border = {10, 0, 10, 0};
    At<CanvasImage>()->set_sprite(sprite);
    engine.Frame();
    std::set<float> columns;
    for (const Vertex& vertex : At<Graphic>()->vertices()) columns.insert(vertex.position.x);
    // The borders stay 10 wide at both ends, and the middle stretches from 10 to 80. There are no
    // borders above or below, so the columns alone matter, and the set drops repeated positions.
    EXPECT_THAT(columns, ElementsAre(-50, -40, 40, 50));
}

TEST_F(CanvasDrawingTest, ATextThatGrowsAndShrinksLeavesItsNeighboursAlone) {
    Show(R"({"RectNode": {}, "children": [
        {"name": "Text", "CanvasText": {"text": "i", "color": "#0F0", "fontSize": 40}},
        {"name": "After", "RectNode": {"sizeDelta": [20, 20], "anchoredPosition": [0, -80]}, "CanvasImage": {"color": "#F00"}}]})");
    const int thin = CountPixels(kGreen);
    const std::uint32_t neighbour = At<Graphic>("After")->drawVersion();
    At<CanvasText>("Text")->set_text("WW 汉字");
    engine.Frame();
    EXPECT_GT(CountPixels(kGreen), 4 * thin);
    EXPECT_EQ(CountPixels(kRed), 400);

    At<CanvasText>("Text")->set_text("i");
    engine.Frame();
    EXPECT_EQ(CountPixels(kGreen), thin);
    EXPECT_EQ(CountPixels(kRed), 400);
    // An unchanged version means the neighbour was left as it was while the text before it changed
    // its size twice.
    EXPECT_EQ(At<Graphic>("After")->drawVersion(), neighbour);
}

TEST_F(CanvasDrawingTest, ATextSurvivesTheRebuildingOfItsFontsTexture) {
    Show(R"({"CanvasText": {"text": "汉字", "color": "#0F0", "fontSize": 40}})");
    const int before = CountPixels(kGreen);
    const Ref<Font> font = Font::Default();
    const int version = font->atlasVersion();
    // Ever more large glyphs are requested until the atlas is rebuilt, however many that takes.
    // The text's own glyphs may have moved by then, so it must fetch their places anew.
    for (char32_t filler = U'一'; font->atlasVersion() == version; ++filler)
        font->GetGlyph(filler, Font::kMaxPixelSize, FontStyle::Normal);
    engine.Frame();
    EXPECT_EQ(CountPixels(kGreen), before);
}

TEST_F(CanvasDrawingTest, AWorldCanvasIsDrawnAndHitThroughTheCameraThatSeesItsLayer) {
    const Ref<Camera> camera = MakeCamera();
    canvas->mode = CanvasMode::World;
    canvas->node()->set_position({2, 0, 0});
    canvas->node()->set_localScale(Vector3::one() * 0.01f);
    Show(R"({"CanvasImage": {"color": "#F00"}})");
    // At a scale of 0.01 the image is 1 world unit wide and covers 20 x 20 pixels. The shift of 2
    // units is therefore 40 pixels, which puts its centre at x 140.
    EXPECT_EQ(CountPixels(kRed), 400);
    EXPECT_THAT(PixelAt(140, 100), LooksLike(kRed));
    EXPECT_EQ(PointerRouter::RayCast({140, 100}), At<Graphic>());
    EXPECT_FALSE(PointerRouter::RayCast({100, 100}));

    // The mask 2 has bit 1 alone set, which leaves out the layer of the canvas.
    camera->cullingMask = 2;
    engine.Frame();
    EXPECT_EQ(CountPixels(kRed), 0);
}

TEST_F(CanvasDrawingTest, AMeshEffectMayDestroyItsCanvas) {
    struct Wrecker : MeshEffect {
        void ModifyMesh(std::vector<Vertex>& /*vertices*/) override {
            // The canvas goes away while its own mesh is being built, with the child text still to
            // come. Drawing must survive that, in this frame and the next.
            DestroyImmediate(graphic()->canvas()->sceneObject());
        }
    };
    Show(R"({"CanvasImage": {"color": "#F00"}, "children": [{"CanvasText": {"text": "after"}}]})");
    root->AddComponent<Wrecker>();
    engine.Frames(2);
    EXPECT_EQ(CountPixels(kRed), 0);
}

}  // namespace
}  // namespace Zarn::Testing
