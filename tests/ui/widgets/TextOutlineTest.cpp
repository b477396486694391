/*
 * Checks the text outline at three levels: the vertices it writes, the objects and materials it
 * manages, and the pixels that result. The mesh tests pass a single quad straight to ModifyMesh
 * and need no frames. The others let frames run, because the copy of the text and the painted
 * result follow later. The editor tests switch App::isEditor, which decides whether OnValidate and
 * Reset may touch the material.
 */
#include "platform/scene/loop/App.h"
#include "support/CanvasTest.h"
#include "support/Stage.h"
#include "ui/widgets/text/OutlineMesh.h"
#include "ui/widgets/text/UITextOutline.h"

namespace Zarn::Testing {
namespace {

class TextOutlineTest : public CanvasTest {
protected:
    TextOutlineTest() {
        Show(
            R"({"RectNode": {"sizeDelta": [200, 200]}, "CanvasText": {"text": "I", "fontSize": 80, "alignment": "MiddleCenter"},
            "UITextOutline": {"outlineWidth": 2}})");
        outline = At<UITextOutline>();
    }

    // Runs one white glyph quad through the outline, which rewrites the vector in place. The
    // glyph's texture rectangle spans 0.1 to 0.2 on both axes.
    std::vector<Vertex> Modified(Rect glyph, std::uint8_t alpha = 255) {
        std::vector<Vertex> vertices;
        AppendQuad(vertices, glyph, {0.1f, 0.1f, 0.1f, 0.1f}, {255, 255, 255, alpha});
        outline->ModifyMesh(vertices);
        return vertices;
    }

    Ref<UITextOutline> outline;
};

TEST_F(TextOutlineTest, EnlargesEachGlyphAndExtendsItsTexture) {
    const std::vector<Vertex> vertices = Modified({0, 0, 10, 10});
    std::vector<Vertex> expected;
    // The width of 2 is added on every side, so 10 units become 14. The texture grows at the same
    // rate: 0.1 over 10 units is 0.01 per unit, so it starts at 0.1 - 0.02 and spans 0.14.
    AppendQuad(expected, {-2, -2, 14, 14}, {0.08f, 0.08f, 0.14f, 0.14f}, {});
    ASSERT_EQ(vertices.size(), expected.size());
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        EXPECT_EQ(vertices[index].position, expected[index].position);
        EXPECT_NEAR(vertices[index].uv0.x, expected[index].uv0.x, 1e-6);
        EXPECT_NEAR(vertices[index].uv0.y, expected[index].uv0.y, 1e-6);
        // The corners of the original texture rectangle travel along in uv1 and uv2, since the
        // enlarged uv0 no longer tells where the glyph ends.
        EXPECT_EQ(vertices[index].uv1, (Vector4{0.1f, 0.1f}));
        EXPECT_EQ(vertices[index].uv2, (Vector4{0.2f, 0.2f}));
    }
}

TEST_F(TextOutlineTest, PutsAMarkedShadowFirstAndShadesFromTopToBottom) {
    outline->bUseShadow = outline->bUseTextGradient = true;
    outline->shadowGradient = {{{kGreen, 0}}};
    outline->shadowOutlineOffset = {3, -3};
    outline->textGradient = {{{kRed, 0}, {kBlue.WithAlpha(0.5f), 1}}};
    const std::vector<Vertex> vertices = Modified({0, 0, 10, 10}, 128);
    // A quad takes six vertices: 0 to 5 are the shadow, 6 to 11 the text. The shadow has to come
    // first to be painted underneath.
    ASSERT_EQ(vertices.size(), 12u);
    // The top left corner (0, 10) moves by the offset alone. The text's outline width of 2 does
    // not enlarge the shadow.
    EXPECT_EQ(vertices[0].position, (Vector3{3, 7, 0}));
    EXPECT_EQ(vertices[0].color, (Color32{0, 255, 0, 128}));
    EXPECT_EQ(vertices[5].uv3.x, -1);
    EXPECT_EQ(vertices[6].uv3.x, 0);
    EXPECT_EQ(vertices[6].color, (Color32{255, 0, 0, 128}));
    // Vertex 8 is at the bottom, where the gradient ends in blue at half alpha, and the glyph's
    // own 128 halves to 64.
    EXPECT_EQ(vertices[8].color, (Color32{0, 0, 255, 64}));

    outline->bShadowAlphaStand = true;
    outline->outlineWidth = 0;
    // A glyph without height has no texture step per unit, so a plain division would give infinity
    // or NaN. The alpha of 255 shows that the shadow now ignores the 128 of the text.
    const std::vector<Vertex> flat = Modified({0, 0, 10, 0}, 128);
    EXPECT_EQ(flat[0].color.a, 255);
    for (const Vertex& vertex : flat) EXPECT_TRUE(std::isfinite(vertex.uv0.x + vertex.uv0.y));
}

TEST_F(TextOutlineTest, ThePlainCopyFollowsAFrameLaterAndTheMaterialIsItsOwn) {
    engine.Frames(4);
    At<CanvasText>()->set_text("new");
    engine.Frames(2);
    EXPECT_EQ(At<CanvasText>("SubText")->text(), "new");
    EXPECT_EQ(At<CanvasText>("SubText")->fontSize(), 80);

    const Ref<SceneObject> twin = Object::Instantiate(root, canvas->node());
    engine.Frames(4);
    // The clone brings its SubText child along and must adopt it instead of adding a second one.
    EXPECT_EQ(twin->node()->childCount(), 1);
    const Ref<Material> material = twin->GetComponent<CanvasText>()->material();
    Object::Destroy(twin);
    engine.Frames(2);
    // The reference held here does not keep the material alive: it turns false once the twin is
    // gone, while the first text keeps its own.
    EXPECT_FALSE(material);
    EXPECT_TRUE(At<CanvasText>()->material());

    SceneObject::Create("Bare")->AddComponent<UITextOutline>();
    EXPECT_EQ(log.TakeErrors("No Graphic Component !"), 1);
}

TEST_F(TextOutlineTest, InTheEditorAnEditChecksTheCanvasOnceAndTakesBackTheOutlineMaterial) {
    const struct {
        const char* canvasName;
        // An ordinary canvas is only warned about and keeps its channels. The preview canvas gets
        // the three channels the outline writes to, without a warning.
        int warnings;
        int channels;
    } cases[] = {{"Canvas", 1, 0}, {"Preview (Environment)", 0, Canvas::kUv1 | Canvas::kUv2 | Canvas::kUv3}};
    for (const auto& [canvasName, warnings, channels] : cases) {
        SCOPED_TRACE(canvasName);
        // Each case needs a new outline, because the canvas is checked once per component: the
        // second OnValidate below must add no warning.
        Show(R"({"RectNode": {}, "CanvasText": {"text": "I"}, "UITextOutline": {}})");
        outline = At<UITextOutline>();
        const Ref<CanvasText> text = At<CanvasText>();
        const Ref<Material> foreign = Material::Create("Unknown");
        text->set_material(foreign);
        canvas->set_name(canvasName);
        canvas->set_extraChannels(0);

        App::isEditor = false;
        outline->OnValidate();
        outline->Reset();
        EXPECT_EQ(text->material(), foreign);
        EXPECT_THAT(log.Take(LogKind::Warning), IsEmpty());

        App::isEditor = true;
        outline->OnValidate();
        outline->OnValidate();
        EXPECT_EQ(text->material()->shaderName(), OutlineMesh::kShaderName);
        EXPECT_THAT(log.Take(LogKind::Warning), testing::SizeIs(warnings));
        EXPECT_EQ(canvas->extraChannels(), channels);
    }
}

TEST_F(TextOutlineTest, AResetInTheEditorKeepsAnyOutlineMaterialAndReplacesAnyOther) {
    App::isEditor = true;
    const Ref<CanvasText> text = At<CanvasText>();
    const Ref<Material> outlined = Material::Create(OutlineMesh::kShaderName);
    text->set_material(outlined);
    outline->Reset();
    EXPECT_EQ(text->material(), outlined);

    text->set_material(Material::Create("Unknown"));
    outline->Reset();
    EXPECT_EQ(text->material()->shaderName(), OutlineMesh::kShaderName);
    // The replacement is a new material, not the outlined one that was set before.
    EXPECT_NE(text->material(), outlined);
}

TEST_F(TextOutlineTest, PaintsOutlineAndShadowAroundItsOwnGlyphOnly) {
    DrawHeadless(200, 200);
    outline->outlineColor = kRed;
    outline->outlineWidth = 8;
    outline->Refresh();
    engine.Frames(4);
    const int alone = CountPixels(kRed);
    // Starts inside the stem of the "I" and walks left to its edge, so the test does not depend on
    // the exact glyph width. With an outline of 8, the pixel 7 further left is still red and the
    // one 11 further left is background.
    int stemLeft = 100;
    while (stemLeft > 0 && AreAlike(PixelAt(stemLeft - 1, 100), Color::white())) --stemLeft;
    EXPECT_THAT(PixelAt(stemLeft - 7, 100), LooksLike(kRed));
    EXPECT_THAT(PixelAt(stemLeft - 11, 100), LooksLike(Color::black()));

    // These come to lie right beside the "I" in the font's texture.
    for (const char32_t neighbour : std::u32string_view(U"HMW#圆国田"))
        Font::Default()->GetGlyph(neighbour, 80, FontStyle::Normal);
    engine.Frames(2);
    // Had the outline read past its own glyph in the texture, the new neighbours would change the
    // number of red pixels.
    EXPECT_EQ(CountPixels(kRed), alone);

    outline->bUseShadow = true;
    outline->shadowGradient = {{{kGreen, 0}}};
    outline->shadowOutlineColor = kBlue;
    outline->shadowOutlineWidth = 4;
    outline->shadowOutlineOffset = {50, 0};
    outline->Refresh();
    engine.Frame();
    // The centre of the stem, 100, reappears at 100 + 50. The shadow's outline is 4 wide, so 3
    // pixels left of the shifted edge is blue.
    EXPECT_THAT(PixelAt(150, 100), LooksLike(kGreen));
    EXPECT_THAT(PixelAt(stemLeft + 50 - 3, 100), LooksLike(kBlue));
}

}  // namespace

}  // namespace Zarn::Testing
