/*
 * Reads JSON into values and object fields, adding the engine's short forms to what `JsonMapper`
 * does. `Fill` and `Read` hand the mapper a resolver, and `Resolve` turns arrays into vectors or
 * colours and strings into object references. A reference is either an asset name, looked up
 * through `m_findAsset`, or a path walked from `m_origin`, which `At` sets.
 */
#include "platform/assets/AssetReader.h"

#include <array>

#include "platform/base/maths/Color.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/reflect/json/JsonMapper.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {
namespace {

constexpr char kTemplateMark = '@';

// Returns four slots whatever the input, with `missing` in those not given. `most` must not exceed
// 4, the size of the array.
std::array<float, 4> Numbers(const Json& json, std::size_t least, std::size_t most, float missing = 0) {
    const std::span<const Json> elements = json.elements();
    if (elements.size() < least || elements.size() > most)
        throw JsonError(Format("Expected {0} numbers, found {1}.", most, elements.size()));
    std::array<float, 4> numbers{missing, missing, missing, missing};
    for (std::size_t index = 0; index < elements.size(); ++index)
        numbers[index] = static_cast<float>(elements[index].AsNumber());
    return numbers;
}

/// None for a type that is not written as an array of numbers.
Value FromNumbers(const Json& json, const Type& wanted) {
    if (&wanted == &TypeOf<Vector2>()) {
        const auto numbers = Numbers(json, 2, 2);
        return Vector2{numbers[0], numbers[1]};
    }
    if (&wanted == &TypeOf<Vector3>() || &wanted == &TypeOf<Quaternion>()) {
        // The third number may be left out: [10, 20] becomes (10, 20, 0). A rotation is written as
        // Euler angles, not as the four parts of a quaternion.
        const auto numbers = Numbers(json, 2, 3);
        const Vector3 vector{numbers[0], numbers[1], numbers[2]};
        return &wanted == &TypeOf<Vector3>() ? Value(vector) : Value(Quaternion::Euler(vector));
    }
    if (&wanted == &TypeOf<Vector4>() || &wanted == &TypeOf<Rect>()) {
        const auto [x, y, z, w] = Numbers(json, 4, 4);
        return &wanted == &TypeOf<Rect>() ? Value(Rect{x, y, z, w}) : Value(Vector4{x, y, z, w});
    }
    if (&wanted == &TypeOf<Color>()) {
        // Alpha defaults to 1, so [1, 0, 0] is an opaque red.
        const auto [r, g, b, a] = Numbers(json, 3, 4, 1);
        return Color{r, g, b, a};
    }
    // A null value makes `Resolve` return false, which leaves the array to the mapper.
    return {};
}

// Decides how an unmarked string is read: as a path for these types, as an asset name for others.
bool LiesInTrees(const Type& type) {
    return &type == &TypeOf<SceneObject>() || type.IsA(TypeOf<Component>());
}

// Null for a null object or when the object lacks the component; the callers turn that into an
// error where it matters.
Ref<Object> PartOf(const Ref<SceneObject>& object, const Type& wanted) {
    if (!object || &wanted == &TypeOf<SceneObject>()) return object;
    return object->GetComponent(wanted);
}

// A leading slash starts at the topmost node, which the path does not name: "/Panel/Icon" looks
// for Panel among what the root can find. "../Icon" starts at the parent. An empty path gives the
// node itself, and a step that leads nowhere makes the result null.
Ref<Node> Walk(Ref<Node> node, std::string_view path) {
    if (path.starts_with('/')) {
        while (node->parent()) node = Ref(node->parent());
    }
    for (const std::string_view step : Strings::Split(path, '/')) {
        if (!node || step.empty() || step == ".") continue;
        node = step == ".." ? Ref(node->parent()) : node->Find(step);
    }
    return node;
}

}  // namespace

// Works on a copy, so this reader keeps its own origin while both use the same asset lookup.
AssetReader AssetReader::At(Ref<Node> node) const {
    AssetReader reader = *this;
    reader.m_origin = std::move(node);
    return reader;
}

void AssetReader::Fill(const Value& target, const Json& json) const {
    JsonMapper::Fill(target, json, Options());
}

Value AssetReader::Read(const Json& json, TypeUse declared) const {
    return JsonMapper::Read(json, declared, Options());
}

JsonReadOptions AssetReader::Options() const {
    // The closure holds `this`, so the options must not outlive the reader. Rejecting unknown
    // members makes a misspelt field an error instead of a silent default.
    return {.rejectUnknownMembers = true, .resolve = [this](const Json& json, const Type& wanted, Value& resolved) {
                return Resolve(json, wanted, resolved);
            }};
}

bool AssetReader::Resolve(const Json& json, const Type& wanted, Value& resolved) const {
    if (json.IsArray()) {
        resolved = FromNumbers(json, wanted);
        return !resolved.IsNull();
    }
    // A string is a reference only where an object is wanted; text fields go back to the mapper.
    if (!json.IsString() || !wanted.IsA(TypeOf<Object>())) return false;

    const std::string& text = json.AsString();
    const bool isMarked = text.starts_with(kTemplateMark);
    if (&wanted == &TypeOf<Object>() && (text.starts_with('.') || text.starts_with('/'))) {
        // A field that takes anything: "./Icon" is a scene object, and "./Icon:CanvasImage" a component of it.
        const std::size_t colon = text.rfind(':');
        const Type* part = colon == text.npos ? &TypeOf<SceneObject>() : TypeRegistry::Find(text.substr(colon + 1));
        if (!part) throw JsonError(Format("\"{0}\" names an unknown component.", text));
        resolved = FindInTree(text.substr(0, colon), *part);
    } else if (!LiesInTrees(wanted)) {
        // The mark is optional for such types: "@Hero" and "Hero" ask for the same asset.
        resolved = FindAsset(text.substr(isMarked ? 1 : 0), wanted);
    } else if (isMarked) {
        const Ref<SceneObject> root = FindAsset(text.substr(1), TypeOf<SceneObject>()).As<SceneObject>();
        // Only the template's root is searched for the component. A null root passes as null, and
        // the error is kept for a root that lacks the part.
        resolved = PartOf(root, wanted);
        if (root && resolved.IsNull()) throw JsonError(Format("\"{0}\" has no {1}.", text, wanted.name()));
    } else {
        resolved = FindInTree(text, wanted);
    }
    return true;
}

Ref<Object> AssetReader::FindAsset(const std::string& name, const Type& wanted) const {
    // Without a lookup every name is unknown; with one, the lookup decides what an unknown name
    // does.
    if (!m_findAsset) throw JsonError(Format("There is no asset \"{0}\".", name));
    return m_findAsset(name, wanted);
}

Ref<Object> AssetReader::FindInTree(const std::string& path, const Type& wanted) const {
    // A reader without an origin fails just like a path that leads nowhere.
    const Ref<Node> node = m_origin ? Walk(m_origin, path) : nullptr;
    if (!node) throw JsonError(Format("There is no node at \"{0}\".", path));
    Ref<Object> found = PartOf(node->sceneObject(), wanted);
    if (!found) throw JsonError(Format("\"{0}\" has no {1}.", path, wanted.name()));
    return found;
}

}  // namespace Zarn::Platform
