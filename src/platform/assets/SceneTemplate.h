#pragma once

#include <string_view>

#include "platform/assets/AssetReader.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

/// A scene as an asset: the templates of its roots. Main thread only.
class SceneTemplate : public Object {
public:
    static constexpr std::string_view kSuffix = ".scene.json";

    explicit SceneTemplate(Ref<SceneObject> holder) : m_holder(std::move(holder)) {}

    /// `json` is an array of roots. Raises `JsonError`.
    static Ref<SceneTemplate> FromJson(const Json& json, const AssetReader& reader);

    /// Replaces the running scene with a copy of this one.
    void Enter() const;

    static void Describe(TypeBuilder<SceneTemplate>& type);

protected:
    void TearDown() override { DestroyImmediate(m_holder); }

private:
    /// The roots lie below one template, so that their references to one another survive the copying.
    Ref<SceneObject> m_holder;
};

}  // namespace Zarn::Platform
