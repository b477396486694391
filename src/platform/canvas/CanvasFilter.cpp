/*
 * Finds the filter in force on an object, and announces changes by raising the version and marking
 * the canvas order dirty.
 */
#include "platform/canvas/CanvasFilter.h"

#include "platform/canvas/drawing/CanvasSystem.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

CanvasFilter* CanvasFilter::Find(const Node& node) {
    for (const Ref<Component>& component : node.sceneObject()->components()) {
        // An empty component reference casts to null and is passed over.
        auto* filter = dynamic_cast<CanvasFilter*>(component.get());
        if (filter && filter->isFiltering()) return filter;
    }
    return nullptr;
}

void CanvasFilter::Refilter() {
    ++m_version;
    CanvasSystem::MarkOrderDirty();
}

void CanvasFilter::Describe(TypeBuilder<CanvasFilter>& type) {
    type.Base<Component>();
}

}  // namespace Zarn::Platform
