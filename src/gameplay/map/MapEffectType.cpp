/*
 * Registers the layer choice for script code: the enum, whose entries go in under the enumerators'
 * own spelling, and the component's field that holds one of them.
 */
#include "gameplay/map/MapEffectType.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void MapEffectType::Describe(TypeBuilder<MapEffectType>& type) {
    using enum Layer;
    RegisterEnum<Layer, MapEffectType>("Layer", {{"仅高于地块", 仅高于地块},
                                                 {"在建筑下", 在建筑下},
                                                 {"与建筑平级", 与建筑平级},
                                                 {"在建筑上", 在建筑上},
                                                 {"地图上最高", 地图上最高}});
    type.Base<Component>().Field("m_layer", &MapEffectType::m_layer);
}

}  // namespace Zarn
