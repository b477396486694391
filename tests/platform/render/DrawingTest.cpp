/*
 * Renders small scenes to a 200 by 200 target and checks single pixels or counts of one colour.
 * The camera shows ten units in height, so a unit is 20 pixels, the origin lies at (100, 100) and
 * y counts upwards. A change shows after the next frame, which Centre runs before it reads. The
 * camera tests at the end need no pixels and check conversions and visibility alone.
 */
#include "core/tools/Tools.h"
#include "platform/device/display/Screen.h"
#include "platform/reflect/json/Json.h"
#include "platform/render/Batch.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/world/WorldText.h"
#include "support/PixelTest.h"
#include "support/Stage.h"

namespace Zarn::Testing {
namespace {

class DrawingTest : public PixelTest {
protected:
    // Runs a frame first, so each call sees the scene as it is now.
    Color Centre() {
        engine.Frame();
        return PixelAt(100, 100);
    }

    Ref<Camera> camera = MakeCamera();
    Ref<Sprite> square = MakeSquare();
};

TEST_F(DrawingTest, DrawsBySortingOrderThenDistanceThenAge) {
    const auto red = PlaceSprite(square, kRed);
    const auto green = PlaceSprite(square, kGreen);
    // With equal order and distance the younger sprite lies on top.
    EXPECT_THAT(Centre(), LooksLike(kGreen));
    // The camera looks along positive z, so this moves green behind red; the sorting order below
    // then outweighs the distance.
    green->node()->set_position({0, 0, 1});
    EXPECT_THAT(Centre(), LooksLike(kRed));
    green->sortingOrder = 1;
    EXPECT_THAT(Centre(), LooksLike(kGreen));
    // Sprites that share texture and material go out in a single draw call.
    EXPECT_EQ(Graphics::drawCalls(), 1);

    green->sceneObject()->set_layer(31);
    // A mask of 1 admits layer 0 alone and hides green on layer 31.
    camera->cullingMask = 1;
    EXPECT_THAT(Centre(), LooksLike(kRed));
    red->node()->set_position({2, 1, 0});
    EXPECT_THAT(Centre(), LooksLike(Color::black()));
    EXPECT_THAT(PixelAt(140, 120), LooksLike(kRed));
    EXPECT_EQ(CountPixels(kRed), 20 * 20);
}

TEST_F(DrawingTest, ShowsATextureUprightAndFollowsItsChanges) {
    PlaceSprite(square, Color::white());
    engine.Frame();
    // Edited after a frame has already drawn it, so the change must reach the graphics card again.
    // Row 3 is the upper end; upside down, the blue would appear at (91, 91) instead.
    square->texture->Edit().SetPixel(0, 3, kBlue);
    engine.Frame();
    EXPECT_THAT(PixelAt(91, 108), LooksLike(kBlue));
    EXPECT_THAT(PixelAt(91, 91), LooksLike(Color::white()));
}

TEST_F(DrawingTest, HavingDrawnATextureDoesNotKeepItLoaded) {
    // A plain pointer, so the test itself does not count as an owner of the texture.
    const Texture* texture = square->texture.get();
    const auto sprite = PlaceSprite(square, kRed);
    engine.Frame();
    Object::DestroyImmediate(sprite);
    Object::DestroyImmediate(square);
    engine.Frame();
    EXPECT_FALSE(texture->IsObserved());
}

TEST_F(DrawingTest, MaterialsShadeAndBlend) {
    camera->backgroundColor = kBlue;
    const auto sprite = PlaceSprite(square, kRed);
    // Half transparent red over blue gives half of each, additive keeps both in full, grey weighs
    // red with 0.3, and the silhouette replaces the sprite's colour by its own.
    const std::pair<const char*, Color> cases[] = {
        {R"({"shader": "Default", "properties": {"_Color": "#FFFFFF80"}})", {0.5f, 0, 0.5f}},
        {R"({"shader": "Additive"})", {1, 0, 1}},
        {R"({"shader": "Gray"})", {0.3f, 0.3f, 0.3f}},
        {R"({"shader": "Silhouette", "properties": {"_Color": [0, 1, 0, 1]}})", kGreen}};
    for (const auto& [json, expected] : cases) {
        sprite->material = Material::FromJson(Json::Parse(json));
        EXPECT_THAT(Centre(), LooksLike(expected)) << json;
    }
    sprite->material = Material::Create("Unknown");
    // An unknown shader still draws the sprite in its plain colours.
    EXPECT_THAT(Centre(), LooksLike(kRed));
}

TEST_F(DrawingTest, ARenderTextureKeepsItsTransparencyWhenItIsShown) {
    // Stands 100 units aside, out of the main camera's view. Its lower depth makes it draw first,
    // so the texture is ready when the main camera shows it in the same frame.
    const Ref<Camera> inner = Place<Camera>({100, 0, -10});
    inner->depth = -1;
    inner->backgroundColor = Color::clear();
    inner->targetTexture = RenderTexture::Create(200, 200);
    PlaceSprite(square, kRed.WithAlpha(0.5f), {100, 0, 0});

    const Ref<Sprite> view = Sprite::Create(inner->targetTexture);
    // 200 pixels at 20 a unit fill the main view exactly.
    view->pixelsPerUnit = 20;
    PlaceSprite(view, Color::white());
    camera->backgroundColor = kBlue;
    // Multiplying the colour by its alpha a second time would leave a red of 0.25.
    EXPECT_THAT(Centre(), LooksLike(Color{0.5f, 0, 0.5f}));
    EXPECT_THAT(PixelAt(20, 20), LooksLike(kBlue));
}

// A batch source with a mesh of its own, for drawing outside any camera.
struct Overlay : BatchSource {
    void Add(Rect place, Color color, Batch batch) {
        std::vector<Vertex> quad;
        AppendQuad(quad, place, {}, Color32::From(color));
        batch.mesh = &mesh;
        // Must be read before Write extends the mesh: the quad starts where the earlier ones end.
        batch.first = mesh.size();
        batch.count = quad.size();
        std::ranges::copy(quad, mesh.Write(batch.first, batch.count).begin());
        batches.push_back(batch);
    }
    void Collect(const Camera* camera, std::vector<BatchGroup>& groups) override {
        // The overlay pass comes without a camera; real cameras get nothing from this source.
        if (!camera) groups.push_back({.batches = batches});
    }

    Mesh mesh;
    std::vector<Batch> batches;
};

TEST_F(DrawingTest, TheOverlayIsCutByStencilAndClipRectangle) {
    using enum Stencil::Use;
    constexpr Rect kAll{0, 0, 200, 200};
    Overlay overlay;
    // Raises the stencil to 1 within a square of 30 without painting it. Red is then held to the
    // square and to x below 20, which leaves 10 by 30 pixels. The pop lowers the stencil again, so
    // green, though as large as the screen, finds nowhere to draw.
    overlay.Add({10, 10, 30, 30}, kBlue, {.stencil = {Push, 0}, .writesColor = false});
    overlay.Add(kAll, kRed, {.stencil = {Inside, 1}, .clip = Rect{0, 0, 20, 200}});
    overlay.Add({10, 10, 30, 30}, kBlue, {.stencil = {Pop, 1}, .writesColor = false});
    overlay.Add(kAll, kGreen, {.stencil = {Inside, 1}});
    Graphics::AddSource(&overlay);
    engine.Frame();
    EXPECT_EQ(CountPixels(kRed), 10 * 30);
    EXPECT_EQ(CountPixels(Color::black()), 200 * 200 - 10 * 30);
}

TEST_F(DrawingTest, TextSurvivesItsFontsTextureFillingUp) {
    const auto text = Place<RichWorldText>();
    text->set_pixelsPerUnit(20);
    text->set_wrapWidth(9);
    text->set_text("<color=red>英雄</color>，<b>Hero</b> and <i>monster</i>");
    engine.Frame();
    Screenshot("world-text");
    const int red = CountPixels(kRed);
    EXPECT_GT(red, 100);

    // Requests ever new large glyphs until the atlas fills and its version leaves 0. The text must
    // then fetch its glyphs again: stale places in the texture would change the count of red
    // pixels.
    for (char32_t code = U'一'; Font::Default()->atlasVersion() == 0; ++code) Font::Default()->GetGlyph(code, 200, {});
    engine.Frame();
    EXPECT_EQ(CountPixels(kRed), red);
    EXPECT_EQ(Graphics::drawCalls(), 1);
}

using CameraTest = EngineTest;

TEST_F(CameraTest, ConvertsBetweenScreenAndWorld) {
    Screen::SetSize(400, 200);
    const Ref<Camera> camera = MakeCamera();
    // 20 pixels a unit from the centre at (200, 100); z is the distance from the camera, which
    // stands at -10.
    EXPECT_THAT(Tools::WorldToScreenPoint(camera, {2, -1, 0}), IsNear(Vector3{240, 80, 10}));

    camera->orthographic = false;
    camera->fieldOfView = 90;
    // The camera now looks along x, with negative z to its right. The point is 4 ahead, 1 right
    // and 2 up. At 90 degrees the half height there is 4 units for 100 pixels, so a unit is 25
    // pixels: (200 + 25, 100 + 50).
    camera->node()->set_eulerAngles({0, 90, 0});
    EXPECT_THAT(Tools::WorldToScreenPoint(camera, {4, 2, -11}), IsNear(Vector3{225, 150, 4}));
    EXPECT_THAT(Tools::ScreenToWorldPoint(camera, {225, 150, 4}), IsNear(Vector3{4, 2, -11}));
    // The plane is twice as far away as the point, so its offsets of 2 up and 1 right double as
    // well.
    EXPECT_THAT(camera->ScreenPointToRay({225, 150}).HitPlane({8, 0, 0}, Vector3::right()).value(),
                IsNear(Vector3{8, 4, -12}));
    // A plane behind the camera gives no hit.
    EXPECT_FALSE(camera->ScreenPointToRay({225, 150}).HitPlane({-8, 0, 0}, Vector3::right()));
}

struct Watcher : Component, IVisibilityListener {
    void OnVisibilityChanged(bool isVisible) override { heard.push_back(isVisible); }
    std::vector<bool> heard;
};

TEST_F(CameraTest, ReportsVisibilityWithoutAGraphicsContext) {
    MakeCamera();
    const auto sprite = PlaceSprite(MakeSquare(), kRed);
    const auto watcher = sprite->sceneObject()->AddComponent<Watcher>();
    // The view ends at 5 and the sprite reaches 0.5 further, so 5.4 is still visible and 5.6 is
    // not. Changes alone are reported: the second place adds nothing, and disabling a visible
    // sprite adds the last false.
    for (const float y : {0.0f, 5.4f, 5.6f, 0.0f}) {
        sprite->node()->set_position({0, y, 0});
        engine.Frame();
    }
    sprite->set_enabled(false);
    EXPECT_THAT(watcher->heard, ElementsAre(true, false, true, false));
}

}  // namespace
}  // namespace Zarn::Testing
