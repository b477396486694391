#pragma once

#include <string>

#include "core/Required.h"
#include "core/tools/Tools.h"

namespace Zarn {

/// The component on a child that a map view's template must have.
template <class T>
Ref<T> RequiredChild(const Component& view, const std::string& child) {
    return Required(Tools::FindComponent<T>(&view, child), view,
                    "the child " + child + " with its " + TypeOf<T>().name());
}

}  // namespace Zarn
