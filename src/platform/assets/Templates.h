#pragma once

#include "platform/assets/AssetReader.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform::Templates {

/// Builds the tree of named nodes that `json` describes (see docs/content.md) as a template: outside the scene, ready
/// for `Object::Instantiate` or `EnterScene`. A mistake raises a `JsonError` that names the node, and leaves nothing
/// behind. Main thread only.
Ref<SceneObject> Build(const Json& json, const AssetReader& reader = AssetReader());

}  // namespace Zarn::Platform::Templates
