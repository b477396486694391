/*
 * Makes the rendering module known to the rest of the platform: its built-in shaders, its
 * reflected types and enums, and the decoders for material and font files. A decoder takes a
 * file's bytes and returns a maker, which builds the object when it is called. RegisterRenderTypes
 * runs it all, and has to run before a material asset is made, because Material::FromJson raises
 * an error for a shader that is not registered.
 */
#include "platform/render/Registration.h"

#include "platform/assets/AssetKinds.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImmediateGui.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/world/MeshRenderer.h"
#include "platform/render/world/ParticleSystem.h"
#include "platform/render/world/SpriteRenderer.h"
#include "platform/render/world/WorldText.h"

namespace Zarn::Platform {
namespace {

// The JSON is parsed at once, so malformed text fails in the decoder, while an unknown shader or a
// bad property fails only in the maker.
AssetMaker DecodeMaterial(std::string bytes) {
    return [json = Json::Parse(bytes)](const AssetReader&) { return Material::FromJson(json); };
}

// The maker moves its bytes into the font instead of copying them, which is why the lambda is
// mutable. It can therefore serve for one call only.
AssetMaker DecodeFont(std::string bytes) {
    return [bytes = std::move(bytes)](const AssetReader&) mutable { return Font::Create(std::move(bytes)); };
}

void RegisterShaders() {
    // The default and the additive shader share this source and differ only in how the result is
    // blended.
    constexpr const char* kPlain = "vec4 Shade() { return MainTexture(v_uv0.xy) * v_color; }";
    Shader::Register({std::string(Shader::kDefault), kPlain});
    Shader::Register({std::string(Shader::kAdditive), kPlain, Shader::Blend::Additive});
    // The weights add up to 1, so white stays white and black stays black. The vertex colour is
    // applied before the grey is worked out, and alpha is left as it was.
    Shader::Register({std::string(Shader::kGray), R"(
        vec4 Shade() {
            vec4 plain = GlyphTexture(v_uv0.xy) * v_color;
            return vec4(vec3(dot(plain.rgb, vec3(0.299, 0.587, 0.114))), plain.a);
        })"});
    // The colour comes from the material alone and the vertices' colour is ignored. The texture
    // and the vertices give only the alpha, so fading still works.
    Shader::Register({std::string(Shader::kSilhouette), R"(
        uniform vec4 _Color;
        vec4 Shade() { return vec4(_Color.rgb, GlyphTexture(v_uv0.xy).a * v_color.a); })"});
}

void RegisterText() {
    RegisterEnum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                          {"Bold", FontStyle::Bold},
                                          {"Italic", FontStyle::Italic},
                                          {"BoldAndItalic", FontStyle::BoldAndItalic}});
    using enum TextAnchor;
    RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", UpperLeft},
                                            {"UpperCenter", UpperCenter},
                                            {"UpperRight", UpperRight},
                                            {"MiddleLeft", MiddleLeft},
                                            {"MiddleCenter", MiddleCenter},
                                            {"MiddleRight", MiddleRight},
                                            {"LowerLeft", LowerLeft},
                                            {"LowerCenter", LowerCenter},
                                            {"LowerRight", LowerRight}});
    RegisterEnum<HorizontalWrapMode>("HorizontalWrapMode",
                                     {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    RegisterEnum<VerticalWrapMode>(
        "VerticalWrapMode", {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    Register<Font>("Font");
    // The three suffixes share one decoder; the suffix itself is not passed on to it.
    for (const char* suffix : {".ttf", ".ttc", ".otf"}) AssetKinds::Register({.suffix = suffix, .decode = &DecodeFont});
}

}  // namespace

void RegisterRenderTypes() {
    // The shaders come first, so they can be found by the time the material type and its file
    // suffix are registered.
    RegisterShaders();
    RegisterText();
    Register<Material>("Material");
    AssetKinds::Register({.suffix = ".material.json", .decode = &DecodeMaterial});
    Register<RenderTexture>("RenderTexture");
    Register<Graphics>("Graphics");
    Register<ImmediateGui>("ImmediateGui");

    Register<Ray>("Ray")
        .ValueType()
        .Field("origin", &Ray::origin)
        .Field("direction", &Ray::direction)
        .Method("GetPoint", &Ray::GetPoint);
    RegisterEnum<Camera::ClearMode>(
        "ClearMode", {{"SolidColor", Camera::ClearMode::SolidColor}, {"Nothing", Camera::ClearMode::Nothing}});
    Register<Camera>("Camera");

    Register<Renderer>("Renderer");
    Register<SpriteRenderer>("SpriteRenderer");
    Register<MeshRenderer>("MeshRenderer");
    Register<ParticleSystem>("ParticleSystem");
    Register<WorldText>("WorldText");
    Register<RichWorldText>("RichWorldText");
}

}  // namespace Zarn::Platform
