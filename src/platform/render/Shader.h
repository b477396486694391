#pragma once

#include <string>
#include <string_view>

namespace Zarn::Platform {

/// How a material colours its pixels. Shaders are registered with the types, and live as long as the process.
///
/// `source` is GLSL ES 3.0 that defines `vec4 Shade()`, whose result is not premultiplied. It may declare the
/// material's properties as `float` and `vec4` uniforms (those that a material lacks are 0), and it can use:
///
///     vec4 v_color;                     the vertex colour times the material's main colour, "_Color"
///     vec4 v_uv0, v_uv1, v_uv2, v_uv3;
///     vec2 v_position;                  x and y of the vertex, before the group's transform
///     vec4 MainTexture(vec2 uv);        a glyph atlas is white, with the coverage in alpha
///     vec2 MainTexelSize();
///     vec4 GlyphTexture(vec2 uv);       the same, but empty outside the rectangle from uv1.xy to uv2.xy when the
///                                       vertices carry one, as enlarged glyphs do: the atlas's other glyphs lie there
///
/// Clipping and the stencil are applied to the result.
struct Shader {
    enum class Blend { Alpha, Additive };

    /// Texture times colour.
    static constexpr std::string_view kDefault = "Default";
    static constexpr std::string_view kAdditive = "Additive";
    /// The brightness of what the default one gives. Both of these keep to a glyph's own rectangle.
    static constexpr std::string_view kGray = "Gray";
    /// The main colour in the shape of the texture.
    static constexpr std::string_view kSilhouette = "Silhouette";

    std::string name;
    std::string source;
    Blend blend = Blend::Alpha;

    /// For registration functions. Two shaders cannot share a name.
    static void Register(Shader shader);
    /// Null when there is none.
    static const Shader* Find(std::string_view name);
};

}  // namespace Zarn::Platform
