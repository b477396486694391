#pragma once

#include "core/Shell.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Tells script code where to draw the map effect that carries it.
class MapEffectType : public Component {
public:
    enum class Layer {
        仅高于地块,  ///< Just above the ground tiles.
        在建筑下,    ///< Below the buildings.
        与建筑平级,  ///< Level with them.
        在建筑上,    ///< Above them.
        地图上最高,  ///< Highest on the map.
    };

    Layer m_layer = Layer::仅高于地块;

    static void Describe(TypeBuilder<MapEffectType>& type);
};

}  // namespace Zarn
