/*
 * Draws an outline, a shadow and gradients for a canvas text by rewriting its vertices in
 * ModifyMesh and setting parameters on a material of its own. A changed setting goes through
 * Refresh, which writes the material's share and then marks the graphic dirty, so that ModifyMesh
 * applies the rest to a new mesh. Over the result lies a child with the plain text. ModifyMesh
 * notices when that child has fallen behind, but leaves the update to a callback one frame later.
 */
#include "ui/widgets/text/UITextOutline.h"

#include "core/scheduling/FrameCounterMgr.h"
#include "core/tools/Tools.h"
#include "platform/base/Log.h"
#include "platform/base/text/Strings.h"
#include "platform/canvas/Canvas.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/App.h"
#include "ui/widgets/text/OutlineMesh.h"

namespace Zarn {
namespace {

constexpr const char* kSubTextName = "SubText";
constexpr int kUiLayer = 5;
constexpr int kDelayFrames = 3;
constexpr int kGlyphRectChannels = Canvas::kUv1 | Canvas::kUv2;
constexpr int kChannels = kGlyphRectChannels | Canvas::kUv3;
constexpr Vector2 kWidthRange{0, 8};

/// A field for templates, and over it a property for scripts that refreshes the effect.
template <auto field>
void DescribeSetting(TypeBuilder<UITextOutline>& type, std::string name, EditorHint hint) {
    using Setting = std::remove_cvref_t<decltype(std::declval<UITextOutline>().*field)>;
    type.Field(name, field).With(std::move(hint));
    // The field is registered by now, so the capital goes to the property alone: outlineWidth is
    // the field, OutlineWidth the property that refreshes.
    name.front() = static_cast<char>(std::toupper(name.front()));
    const auto set = [](UITextOutline& outline, Setting value) {
        outline.*field = std::move(value);
        outline.Refresh();
    };
    type.Property(name, [](const UITextOutline& outline) { return outline.*field; }, set).Transient();
}

}  // namespace

void UITextOutline::OnCreate() {
    // Comes first because CheckShader and SetShaderParams work on whatever material the graphic
    // holds.
    GiveOwnMaterial();
    if (CheckShader()) {
        SetShaderChannels();
        Refresh();
    }
    // Scheduled even when the check fails; the code lets OnDestroyed withdraw a call that has not
    // run yet.
    m_delayCode = FrameCounterMgr::Inst().PushOnceFarmeCounter(kDelayFrames, {this, &UITextOutline::Delay});
}

void UITextOutline::OnDestroyed() {
    MeshEffect::OnDestroyed();
    FrameCounterMgr::Inst().PopFarmeCounter(m_delayCode);
    // The text gives up the material before it is destroyed, so that it is not left holding a dead
    // one.
    if (const Ref<Graphic> text = graphic()) text->set_material(nullptr);
    Destroy(m_ownMaterial);
}

void UITextOutline::GiveOwnMaterial() {
    const Ref<Graphic> text = graphic();
    if (!text || (m_ownMaterial && text->material() == m_ownMaterial)) return;
    // A material that someone else put on the text is replaced too. The member holds the new one
    // before the old one is destroyed, and the check above has shown that the text does not use
    // the old one.
    Destroy(std::exchange(m_ownMaterial, Material::Create(OutlineMesh::kShaderName)));
    text->set_material(m_ownMaterial);
}

bool UITextOutline::CheckShader() const {
    const Ref<Graphic> text = graphic();
    if (text && text->material()) return true;
    Log::Error(text ? "No Material !" : "No Graphic Component !");
    return false;
}

void UITextOutline::Refresh() {
    SetShaderParams();
    MarkGraphicDirty();
}

void UITextOutline::SetShaderParams() {
    const Ref<Material> material = graphic() ? graphic()->material() : nullptr;
    if (!material) return;
    material->SetColor("_OutlineColor", outlineColor);
    material->SetFloat("_OutlineWidth", outlineWidth);
    material->SetVector("_OutlineOffset", {shadowOutlineOffset.x, shadowOutlineOffset.y, 0, 0});
    material->SetColor("_ShadowOutlineColor", shadowOutlineColor);
    material->SetFloat("_ShadowOutlineWidth", shadowOutlineWidth);
}

void UITextOutline::SetShaderChannels() {
    const Ref<Canvas> canvas = graphic() ? graphic()->canvas() : nullptr;
    // Adds to the canvas's channels and drops none, since other graphics on it may depend on them.
    if (canvas) canvas->set_extraChannels(canvas->extraChannels() | kChannels);
}

void UITextOutline::ModifyMesh(std::vector<Vertex>& vertices) {
    const std::size_t count = vertices.size();
    if (bUseShadow) {
        // The copy reads from the vector it appends to; without this room a reallocation would
        // invalidate the source iterators halfway.
        vertices.reserve(2 * count);
        std::copy_n(vertices.begin(), count, std::back_inserter(vertices));
        // Taken after the growth, as a span does not survive a reallocation. A mesh of 6 vertices
        // now has 12: 0 to 5 become the shadow, 6 to 11 stay the text, which comes later and so
        // covers it.
        const std::span<Vertex> shadow = std::span(vertices).first(count);
        const Color color = shadowGradient.colorKeys.empty() ? Color::white() : shadowGradient.colorKeys.front().color;
        OutlineMesh::ProcessVertices(shadow, shadowOutlineWidth);
        OutlineMesh::ApplayShadow(shadow, shadowOutlineOffset, Color32::From(color), bShadowAlphaStand);
        if (bUseShadowGradient) OutlineMesh::ApplyGradient(shadow, shadowGradient);
    }
    // Without a shadow this span is the whole mesh.
    const std::span<Vertex> text = std::span(vertices).last(count);
    OutlineMesh::ProcessVertices(text, outlineWidth);
    if (bUseTextGradient) OutlineMesh::ApplyGradient(text, textGradient);

    // The text may have come under its canvas only after it was created.
    SetShaderChannels();
    RefreshSubTextContent();
}

void UITextOutline::Delay() {
    RefreshSubText();
    MarkGraphicDirty();
}

void UITextOutline::RefreshSubText() {
    if (!m_OriginalUp || !GetComponent<CanvasText>()) return;
    // Sets m_orgText too, which the lines below rely on.
    if (!m_subText) SetUpSubText();
    m_subText->set_text(m_orgText->text());
    m_subText->set_color(m_orgText->color());
}

void UITextOutline::SetUpSubText() {
    m_orgText = GetComponent<CanvasText>();
    // A child of that name is taken over if it has a CanvasText, so that a repeated set-up does
    // not add a second copy.
    if (const Ref<Node> present = node()->Find(kSubTextName)) m_subText = present->GetComponent<CanvasText>();
    if (!m_subText) {
        m_subText = SceneObject::Create(kSubTextName, node())->AddComponent<CanvasText>();
        Tools::SetLayer(m_subText, kUiLayer);
    }

    RectNode& rect = *m_subText->rectNode();
    // Anchors at opposite corners with zero offsets make the copy fill the text's rectangle: over
    // a text of 200 by 50 it is 200 by 50, and it follows a resize.
    rect.set_anchorMin({0, 0});
    rect.set_anchorMax({1, 1});
    rect.set_offsetMin({});
    rect.set_offsetMax({});
    rect.SetAsFirstSibling();
    m_subText->CopySettings(*m_orgText);
    // Set after CopySettings, which could otherwise overwrite it; clicks are left to the original
    // text.
    m_subText->raycastTarget = false;
    m_subText->set_maskable(m_orgText->maskable());
}

bool UITextOutline::IsSubTextCurrent() const {
    return m_subText->color() == m_orgText->color() && m_subText->text() == m_orgText->text() &&
           m_subText->enabled() == m_orgText->enabled();
}

void UITextOutline::RefreshSubTextContent() {
    if (!m_OriginalUp || !m_subText || !m_orgText || IsSubTextCurrent()) return;
    FrameCounterMgr& frames = FrameCounterMgr::Inst();
    // Withdraws a pending call, so several rebuilds before it runs end in one sync.
    frames.PopFarmeCounter(m_syncCode);
    m_syncCode = frames.PushOnceFarmeCounter(1, {this, &UITextOutline::SyncSubText});
}

void UITextOutline::SyncSubText() {
    RefreshSubText();
    // RefreshSubText copies text and colour but not this, and IsSubTextCurrent would go on
    // reporting a difference.
    if (m_subText && m_orgText) m_subText->set_enabled(m_orgText->enabled());
}

void UITextOutline::CheckPreviewCanvas() {
    // An inactive object returns before the exchange and so keeps its one check for later.
    if (!sceneObject()->activeInHierarchy() || std::exchange(m_hasCheckedPreviewCanvas, true)) return;
    const Ref<Canvas> canvas = sceneObject()->GetComponentInParent<Canvas>();
    if (!canvas || (canvas->extraChannels() & kGlyphRectChannels) == kGlyphRectChannels) return;
    if (Strings::Contains(canvas->name(), "(Environment)")) return SetShaderChannels();
    Log::Warning(
        "Text2DOutline may display incorrect if TexCoord1, TexCoord2 and TexCoord3 Channels are not open at Canvas "
        "where Text2DOutline object in.");
}

void UITextOutline::OnValidate() {
    if (!App::isEditor) return;
    CheckPreviewCanvas();
    // Comes before GiveOwnMaterial: a text without any material ends here with the logged error,
    // while one with a foreign material goes on to get its own.
    if (!CheckShader()) return;
    GiveOwnMaterial();
    Refresh();
}

void UITextOutline::Reset() {
    const Ref<Material> material = graphic() ? graphic()->material() : nullptr;
    // Compares the shader's name, so another material with the outline shader may stay, even if it
    // is not m_ownMaterial.
    if (App::isEditor && (!material || material->shaderName() != OutlineMesh::kShaderName)) GiveOwnMaterial();
}

void UITextOutline::Describe(TypeBuilder<UITextOutline>& type) {
    using T = UITextOutline;
    type.Base<MeshEffect>()
        .StaticProperty("sOutlineShader", [] { return std::string(OutlineMesh::kShaderName); })
        .Field("m_OriginalUp", &T::m_OriginalUp)
        .Method("Refresh", &T::Refresh)
        .Method("_Refresh", &T::Refresh)
        .Method("SetShaderParams", &T::SetShaderParams)
        .Method("SetShaderChannels", &T::SetShaderChannels)
        .Method("CheckShader", &T::CheckShader)
        .Method("RefreshSubText", &T::RefreshSubText)
        .Method("OnValidate", &T::OnValidate)
        .Method("Reset", &T::Reset);
    DescribeSetting<&T::bUseTextGradient>(type, "bUseTextGradient", {.label = "使用渐变"});
    DescribeSetting<&T::textGradient>(type, "textGradient", {.label = "文字颜色"});
    DescribeSetting<&T::outlineColor>(type, "outlineColor", {.label = "描边颜色"});
    // The range from 0 to 8 is a hint for the editing tool; the property stores whatever a script
    // sets.
    DescribeSetting<&T::outlineWidth>(type, "outlineWidth", {"描边宽度", kWidthRange});
    DescribeSetting<&T::bUseShadow>(type, "bUseShadow", {.label = "===== 阴影 ====="});
    DescribeSetting<&T::bShadowAlphaStand>(type, "bShadowAlphaStand", {.label = "使用独立透明度"});
    DescribeSetting<&T::bUseShadowGradient>(type, "bUseShadowGradient", {.label = "阴影文字过渡"});
    DescribeSetting<&T::shadowGradient>(type, "shadowGradient", {.label = "阴影文字颜色"});
    DescribeSetting<&T::shadowOutlineColor>(type, "shadowOutlineColor", {.label = "阴影描边颜色"});
    DescribeSetting<&T::shadowOutlineOffset>(type, "shadowOutlineOffset", {.label = "阴影偏移"});
    DescribeSetting<&T::shadowOutlineWidth>(type, "shadowOutlineWidth", {"阴影描边宽度", kWidthRange});
}

}  // namespace Zarn
