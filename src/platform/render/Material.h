#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/base/maths/Color.h"
#include "platform/base/maths/Vectors.h"
#include "platform/scene/Object.h"

namespace Zarn::Platform {

class Json;
class Texture;
struct Shader;

/// A shader with values for its properties. As an asset it is a "NAME.material.json" file:
///
///     { "shader": "Gray", "properties": { "_Color": "#808080", "_Width": 2, "_Offset": [1, 0, 0, 0] } }
///
/// Whoever makes one at run time destroys it. Main thread only.
class Material : public Object {
public:
    using Properties = std::map<std::string, Vector4, std::less<>>;
    static constexpr std::string_view kMainColor = "_Color";

    /// Without a shader of that name the material draws like the default one.
    static Ref<Material> Create(std::string_view shaderName);
    Ref<Material> Copy() const;
    /// Raises `JsonError`.
    static Ref<Material> FromJson(const Json& json);

    /// Null when it was not found.
    const Shader* shader() const { return m_shader; }
    /// Empty when the shader was not found.
    std::string shaderName() const;

    /// The main colour, which multiplies the vertices'. White by default.
    Color color() const { return GetColor(kMainColor); }
    void set_color(Color color) { SetColor(kMainColor, color); }

    // A property that was never set reads as zero.
    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    void SetColor(std::string_view name, Color value) { SetVector(name, {value.r, value.g, value.b, value.a}); }
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return m_properties.contains(name); }

    static void Describe(TypeBuilder<Material>& type);

private:
    const Shader* m_shader = nullptr;
    Properties m_properties{{std::string(kMainColor), {1, 1, 1, 1}}};
};

}  // namespace Zarn::Platform
