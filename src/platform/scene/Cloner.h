#pragma once

#include <unordered_map>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

/// One run of `Object::Instantiate`. The copy is built outside the scene, so that no callback sees it half filled.
class Cloner {
public:
    Ref<Object> Instantiate(Object& original, const Ref<Node>& parent);

private:
    void CopyStructure(SceneObject& source, SceneObject& copy);
    void CopyFields(const Value& source, const Value& copy) const;
    Value Remap(const Value& value) const;

    std::unordered_map<const Object*, Ref<Object>> m_copies;
    std::vector<Ref<Component>> m_sources;  ///< Parents before children.
};

}  // namespace Zarn::Platform
