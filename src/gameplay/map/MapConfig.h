#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Shell.h"
#include "platform/base/maths/Vectors.h"

namespace Zarn {

/// The records that describe a map. It comes in two halves, its data and its style, which `MapInfo` merges. Script code
/// fills and shares them; texts, lists and records are absent until it does. One thread at a time.
class MapConfig {
public:
    using Text = std::optional<std::string>;
    template <class T>
    using List = std::shared_ptr<std::vector<std::shared_ptr<T>>>;

    struct MapWay {
        int x = 0;
        int y = 0;

        bool operator==(const MapWay&) const = default;
        int GetHashCode() const;
    };
    using Ways = std::shared_ptr<std::vector<MapWay>>;

    struct BuildingData {
        std::uint32_t id = 0;
        int lvl = 0;
    };

    struct GroundData {
        std::uint32_t type = 0;
        int x = 0;
        int y = 0;
        std::shared_ptr<BuildingData> buildingData;
    };

    struct MapData {
        int width = 0;
        int height = 0;
        List<GroundData> groundList;
        Ways wayList;
    };

    struct GroundStyle {
        int x = 0;
        int y = 0;
        int height = 0;
        Text style;
    };

    /// Something that stands anywhere on the map, not on a tile.
    struct PlacedStyle {
        double x = 0;
        double y = 0;
        Text style;

        Vector2 getPos() const { return {static_cast<float>(x), static_cast<float>(y)}; }
        void setPos(Vector2 pos);
    };
    struct DecorateStyle : PlacedStyle {};
    struct EffectStyle : PlacedStyle {};

    struct MapStyle {
        Text bgName;
        List<GroundStyle> groundList;
        List<DecorateStyle> decorateList;
        List<EffectStyle> effectList;
    };

    struct GroundInfo {
        std::uint32_t type = 0;
        int x = 0;
        int y = 0;
        int height = 0;
        Text style;
        std::shared_ptr<BuildingData> buildingData;
    };

    /// Merging and splitting make new tiles, but share the buildings and the other lists.
    struct MapInfo {
        Text bgName;
        int width = 0;
        int height = 0;
        List<GroundInfo> groundList;
        List<DecorateStyle> decorateList;
        List<EffectStyle> effectList;
        Ways wayList;

        MapInfo() = default;
        /// Pairs the tiles by their place in the lists. A style with too few is an `ArgumentError`.
        MapInfo(const MapStyle& style, const MapData& data);

        std::shared_ptr<MapStyle> ToMapStyle() const;
        std::shared_ptr<MapData> ToMapData() const;
    };

    /// Registers the records too.
    static void Describe(TypeBuilder<MapConfig>& type);
};

}  // namespace Zarn
