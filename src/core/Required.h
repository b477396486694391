#pragma once

#include <string>
#include <string_view>

#include "core/Shell.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Gives back a part that `owner`'s template must have, or raises an error that names it.
template <class T>
Ref<T> Required(Ref<T> part, const Component& owner, std::string_view what) {
    if (!part) throw InvalidOperationError("The template of " + owner.name() + " lacks " + std::string(what) + ".");
    return part;
}

}  // namespace Zarn
