#pragma once

#include "core/Shell.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// A component that only marks its object, or that shipped templates still carry.
template <class T>
class Marker : public Component {
public:
    static void Describe(TypeBuilder<T>& type) { type.template Base<Component>(); }
};

class EMapDecorate : public Marker<EMapDecorate> {};
class EMapEffect : public Marker<EMapEffect> {};
class MapEditor : public Marker<MapEditor> {};
class NewBehaviourScript : public Marker<NewBehaviourScript> {};

/// It has no members, but scripts may name it.
class MakeTools {};

}  // namespace Zarn
