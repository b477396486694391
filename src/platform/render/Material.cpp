/*
 * Creates materials by shader name, by copying or from JSON, and keeps their property values in
 * one map of four-component vectors. Floats and colours are only views of such a vector, so a
 * value set as one kind can be read as another. The shader is looked up once, at creation, and may
 * be null.
 */
#include "platform/render/Material.h"

#include "platform/assets/AssetReader.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Shader.h"

namespace Zarn::Platform {
namespace {

// A number fills x alone, as SetFloat does, so 2 becomes (2, 0, 0, 0). A string is read as a
// colour, and whatever else is there must be readable as a vector.
Vector4 ReadProperty(const Json& json) {
    if (json.IsNumber()) return {static_cast<float>(json.AsNumber()), 0, 0, 0};
    if (!json.IsString()) return AssetReader().Read<Vector4>(json);
    const auto color = AssetReader().Read<Color>(json);
    return {color.r, color.g, color.b, color.a};
}

}  // namespace

Ref<Material> Material::Create(std::string_view shaderName) {
    Ref<Material> material = Make<Material>();
    material->set_name(std::string(shaderName));
    material->m_shader = Shader::Find(shaderName);
    return material;
}

Ref<Material> Material::Copy() const {
    Ref<Material> copy = Create(shaderName());
    // Create names the new material after its shader, so the name has to be set again afterwards.
    copy->set_name(name());
    copy->m_properties = m_properties;
    return copy;
}

Ref<Material> Material::FromJson(const Json& json) {
    const std::string& shaderName = json.At("shader").AsString();
    // Create accepts an unknown shader name without complaint, so an asset's name is checked here.
    if (!Shader::Find(shaderName)) throw JsonError("There is no shader named " + shaderName + ".");
    Properties properties;
    if (const Json* members = json.Find("properties")) {
        // The values are all read before the material is made. If one of them raises, no
        // half-filled object is left that somebody would have to destroy.
        for (const auto& [name, value] : members->members()) properties[name] = ReadProperty(value);
    }

    Ref<Material> material = Create(shaderName);
    // Properties the file leaves out keep their defaults, so the main colour stays white.
    for (const auto& [name, value] : properties) material->SetVector(name, value);
    return material;
}

std::string Material::shaderName() const {
    return m_shader ? m_shader->name : std::string();
}

Color Material::GetColor(std::string_view name) const {
    const Vector4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

void Material::SetVector(std::string_view name, Vector4 value) {
    m_properties.insert_or_assign(std::string(name), value);
}

Vector4 Material::GetVector(std::string_view name) const {
    const auto found = m_properties.find(name);
    return found == m_properties.end() ? Vector4() : found->second;
}

void Material::Describe(TypeBuilder<Material>& type) {
    type.Base<Object>()
        .Factory(&Material::Create)
        .Property("shaderName", &Material::shaderName)
        .Property("color", &Material::color, &Material::set_color)
        .Method("Copy", &Material::Copy)
        .Method("SetFloat", &Material::SetFloat)
        .Method("GetFloat", &Material::GetFloat)
        .Method("SetColor", &Material::SetColor)
        .Method("GetColor", &Material::GetColor)
        .Method("SetVector", &Material::SetVector)
        .Method("GetVector", &Material::GetVector)
        .Method("HasProperty", &Material::HasProperty);
}

}  // namespace Zarn::Platform
