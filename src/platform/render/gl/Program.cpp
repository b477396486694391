/*
 * Builds a GL program by placing a shader's `Shade` function in a fixed frame, and sets that
 * program up for a draw call. The constructor compiles, links and finds the uniforms once; `Use`
 * then fills them from the batch, its material and the transform, and chooses the blending. The
 * frame's own uniforms start with "u_", which is how `FindProperties` tells them from the
 * properties of a material.
 */
#include "platform/render/gl/Program.h"

#include <array>

#include <GLES3/gl3.h>

#include "platform/base/Errors.h"
#include "platform/render/Material.h"

namespace Zarn::Platform {
namespace {

// `v_position` is passed on untransformed, because the clip rectangle is compared with it in that
// same space.
constexpr const char* kVertexSource = R"(#version 300 es
    layout(location = 0) in vec3 a_position;
    layout(location = 1) in vec4 a_color;
    layout(location = 2) in vec4 a_uv0;
    layout(location = 3) in vec4 a_uv1;
    layout(location = 4) in vec4 a_uv2;
    layout(location = 5) in vec4 a_uv3;
    uniform mat4 u_toClip;
    uniform vec4 u_tint;
    out vec4 v_color, v_uv0, v_uv1, v_uv2, v_uv3;
    out vec2 v_position;
    void main() {
        gl_Position = u_toClip * vec4(a_position, 1.0);
        v_position = a_position.xy;
        v_color = a_color * u_tint;
        v_uv0 = a_uv0;
        v_uv1 = a_uv1;
        v_uv2 = a_uv2;
        v_uv3 = a_uv3;
    })";

// The shader's source is appended to this, so it can call the functions above `main`, and `Shade`
// is declared here but defined after it. The lower limit on alpha avoids a division by 0. A
// discarded pixel changes neither colour nor stencil.
constexpr const char* kFragmentFrame = R"(#version 300 es
    precision highp float;
    uniform highp sampler2D u_texture;
    uniform bool u_isPremultiplied;
    uniform vec4 u_clip;
    uniform float u_cutoff;
    in vec4 v_color, v_uv0, v_uv1, v_uv2, v_uv3;
    in vec2 v_position;
    out vec4 o_color;
    vec4 MainTexture(vec2 uv) {
        vec4 texel = textureLod(u_texture, uv, 0.0);
        return u_isPremultiplied ? vec4(texel.rgb / max(texel.a, 0.001), texel.a) : texel;
    }
    vec2 MainTexelSize() { return 1.0 / vec2(textureSize(u_texture, 0)); }
    vec4 GlyphTexture(vec2 uv) {
        bool hasRectangle = all(greaterThan(v_uv2.xy, v_uv1.xy));
        bool isInside = all(greaterThanEqual(uv, v_uv1.xy)) && all(lessThanEqual(uv, v_uv2.xy));
        return hasRectangle && !isInside ? vec4(0.0) : MainTexture(uv);
    }
    vec4 Shade();
    void main() {
        o_color = Shade();
        bool isClipped = any(lessThan(v_position, u_clip.xy)) || any(greaterThan(v_position, u_clip.zw));
        if (isClipped || o_color.a < u_cutoff) discard;
    }
)";

/// Below this alpha a mask's shape counts as absent.
constexpr float kMaskCutoff = 0.004f;
// Its far corner is -1e30 + 2e30 = 1e30, so an unclipped batch passes the same test as a clipped
// one.
constexpr Rect kEverywhere{-1e30f, -1e30f, 2e30f, 2e30f};

// Returns the compiler's log, cut to 1023 characters. It may hold mere warnings, so it does not
// tell whether compiling succeeded.
std::string Attach(GLuint program, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    std::array<char, 1024> report{};
    glGetShaderInfoLog(shader, report.size(), nullptr, report.data());
    glAttachShader(program, shader);
    // Only marks the shader for deletion: it stays for as long as it is attached to the program.
    glDeleteShader(shader);
    return report.data();
}

}  // namespace

Program::Program(const Shader& shader) : m_name(glCreateProgram()), m_blend(shader.blend) {
    Attach(m_name, GL_VERTEX_SHADER, kVertexSource);
    const std::string report = Attach(m_name, GL_FRAGMENT_SHADER, (kFragmentFrame + shader.source).c_str());
    glLinkProgram(m_name);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(m_name, GL_LINK_STATUS, &isLinked);
    // A stage that did not compile makes linking fail as well, so this one check covers both.
    if (!isLinked) throw InvalidOperationError("The shader " + shader.name + " does not compile: " + report);

    // A uniform that the linked program does not use gets location -1, and setting that one is
    // silently ignored.
    m_toClip = glGetUniformLocation(m_name, "u_toClip");
    m_tint = glGetUniformLocation(m_name, "u_tint");
    m_clip = glGetUniformLocation(m_name, "u_clip");
    m_cutoff = glGetUniformLocation(m_name, "u_cutoff");
    m_isPremultiplied = glGetUniformLocation(m_name, "u_isPremultiplied");
    FindProperties();
}

void Program::FindProperties() {
    GLint count = 0;
    glGetProgramiv(m_name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 128> name{};
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(m_name, index, name.size(), nullptr, &length, &type, name.data());
        // Leaves out the frame's uniforms, and types that a material cannot supply here, such as
        // samplers.
        if (std::string_view(name.data()).starts_with("u_") || (type != GL_FLOAT && type != GL_FLOAT_VEC4)) continue;
        m_properties.push_back({name.data(), glGetUniformLocation(m_name, name.data()), type == GL_FLOAT});
    }
}

void Program::Use(const Batch& batch, const Matrix4x4& toClip, bool isTexturePremultiplied) const {
    const Material* material = batch.material.get();
    const Color tint = material ? material->color() : Color::white();
    const Rect clip = batch.clip.value_or(kEverywhere);
    const bool isMask = batch.stencil.use == Stencil::Use::Push || batch.stencil.use == Stencil::Use::Pop;

    // Must come first, since the uniform calls below act on the program in use.
    glUseProgram(m_name);
    glUniformMatrix4fv(m_toClip, 1, GL_FALSE, toClip.cells.data());
    glUniform4f(m_tint, tint.r, tint.g, tint.b, tint.a);
    glUniform4f(m_clip, clip.x, clip.y, clip.max().x, clip.max().y);
    // A mask drops its nearly transparent pixels, which would otherwise mark the stencil too. With
    // 0, no alpha from 0 up is dropped.
    glUniform1f(m_cutoff, isMask ? kMaskCutoff : 0);
    glUniform1i(m_isPremultiplied, isTexturePremultiplied);
    // All are set on each draw, even to 0: uniforms keep their values, and another material may
    // have used this program before.
    for (const Property& property : m_properties) {
        const Vector4 value = material ? material->GetVector(property.name) : Vector4();
        if (property.isFloat) {
            glUniform1f(property.location, value.x);
        } else {
            glUniform4f(property.location, value.x, value.y, value.z, value.w);
        }
    }

    // Either way the target ends up premultiplied, so a render texture can lie over something else.
    if (m_blend == Shader::Blend::Additive) {
        // Colour 1 at alpha 0.5 over 0.25 gives 0.5 + 0.25 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        // The same colours give 0.5 + 0.25 * 0.5 = 0.625 here.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace Zarn::Platform
