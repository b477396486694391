/*
 * Joins a map's looks and its game data into one MapInfo and splits them again. The constructor
 * pairs style tiles with data tiles by their position in the lists, and ToMapStyle and ToMapData
 * each take back their share. ConvertTiles does the walking in all three cases, and Present turns
 * a missing record into an error that names it. Describe registers the nested record types under
 * their MapConfig names.
 */
#include "gameplay/map/MapConfig.h"

#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

// The reference points into the record, so it is valid only as long as something owns that record.
// A missing list reads "The map lacks its groundList."
template <class T>
const T& Present(const std::shared_ptr<T>& record, std::string_view what) {
    if (!record) throw NullReferenceError(Format("The map lacks {0}.", what));
    return *record;
}

/// A new list of what `convert` makes of each tile and its position.
template <class To, class From>
MapConfig::List<To> ConvertTiles(const MapConfig::List<From>& tiles, auto convert) {
    // The list and its tiles are newly made, so replacing a tile in the result leaves the source
    // list alone. The size before the push equals the index of the tile at hand, which is what
    // `convert` receives.
    auto converted = std::make_shared<std::vector<std::shared_ptr<To>>>();
    for (const auto& tile : Present(tiles, "its groundList"))
        converted->push_back(std::make_shared<To>(convert(Present(tile, "one of its tiles"), converted->size())));
    return converted;
}

template <class T>
void RegisterPlaced(std::string_view name) {
    Register<T>(name)
        .Field("x", &T::x)
        .Field("y", &T::y)
        .Field("style", &T::style)
        .Method("getPos", [](const T& self) { return self.getPos(); })
        .Method("setPos", [](T& self, Vector2 pos) { self.setPos(pos); });
}

}  // namespace

int MapConfig::MapWay::GetHashCode() const {
    // The bar keeps neighbours apart: (1, 23) hashes "1|23" and (12, 3) hashes "12|3". Equal ways
    // have equal hashes, but different ones may collide. The value depends on the standard
    // library, so it should not be stored.
    return static_cast<int>(std::hash<std::string>()(Format("{0}|{1}", x, y)));
}

void MapConfig::PlacedStyle::setPos(Vector2 pos) {
    x = pos.x;
    y = pos.y;
}

// The background name, size and other lists are taken as they are, without a check for null; only
// the ground tiles are checked and rebuilt.
MapConfig::MapInfo::MapInfo(const MapStyle& style, const MapData& data)
    : bgName(style.bgName),
      width(data.width),
      height(data.height),
      decorateList(style.decorateList),
      effectList(style.effectList),
      wayList(data.wayList) {
    groundList = ConvertTiles<GroundInfo>(data.groundList, [&](const GroundData& tile, std::size_t index) {
        // Looked up for each tile, so a map whose data has no tiles passes even without a style
        // list.
        const auto& looks = Present(style.groundList, "its style's groundList");
        // With 3 style tiles and 5 data tiles this throws at index 3. In the opposite case the 2
        // surplus style tiles are ignored.
        if (index >= looks.size())
            throw ArgumentError(
                Format("The map's style has {0} tiles, but its data has {1}.", looks.size(), data.groundList->size()));
        const GroundStyle& look = Present(looks[index], "one of its style's tiles");
        // The coordinates come from the data; those in the style tile are not compared with them.
        return GroundInfo{tile.type, tile.x, tile.y, look.height, look.style, tile.buildingData};
    });
}

// The type and building of each tile are left out here and the height and style in ToMapData. Both
// results keep the tile order, so passing them to the constructor again pairs the same tiles.
// Either method throws if groundList or one of its tiles is null.
std::shared_ptr<MapConfig::MapStyle> MapConfig::MapInfo::ToMapStyle() const {
    const auto look = [](const GroundInfo& tile, std::size_t) {
        return GroundStyle{tile.x, tile.y, tile.height, tile.style};
    };
    return std::make_shared<MapStyle>(bgName, ConvertTiles<GroundStyle>(groundList, look), decorateList, effectList);
}

std::shared_ptr<MapConfig::MapData> MapConfig::MapInfo::ToMapData() const {
    const auto logic = [](const GroundInfo& tile, std::size_t) {
        return GroundData{tile.type, tile.x, tile.y, tile.buildingData};
    };
    return std::make_shared<MapData>(width, height, ConvertTiles<GroundData>(groundList, logic), wayList);
}

// The builder goes unused because MapConfig has no members of its own to register here, only
// nested types.
void MapConfig::Describe(TypeBuilder<MapConfig>&) {
    Register<MapWay>("MapConfig.MapWay")
        .ValueType()
        .Factory([](int _x, int _y) { return MapWay{_x, _y}; })
        .Field("x", &MapWay::x)
        .Field("y", &MapWay::y)
        .Method("GetHashCode", &MapWay::GetHashCode)
        .Method("Equals", [](const MapWay& self, const Value& other) { return Value(self).Equals(other); });
    Register<BuildingData>("MapConfig.BuildingData").Field("id", &BuildingData::id).Field("lvl", &BuildingData::lvl);
    Register<GroundData>("MapConfig.GroundData")
        .Field("type", &GroundData::type)
        .Field("x", &GroundData::x)
        .Field("y", &GroundData::y)
        .Field("buildingData", &GroundData::buildingData);
    Register<MapData>("MapConfig.MapData")
        .Field("width", &MapData::width)
        .Field("height", &MapData::height)
        .Field("groundList", &MapData::groundList)
        .Field("wayList", &MapData::wayList);

    Register<GroundStyle>("MapConfig.GroundStyle")
        .Field("x", &GroundStyle::x)
        .Field("y", &GroundStyle::y)
        .Field("height", &GroundStyle::height)
        .Field("style", &GroundStyle::style);
    // Both types have the same members, so RegisterPlaced lists them once.
    RegisterPlaced<DecorateStyle>("MapConfig.DecorateStyle");
    RegisterPlaced<EffectStyle>("MapConfig.EffectStyle");
    Register<MapStyle>("MapConfig.MapStyle")
        .Field("bgName", &MapStyle::bgName)
        .Field("groundList", &MapStyle::groundList)
        .Field("decorateList", &MapStyle::decorateList)
        .Field("effectList", &MapStyle::effectList);

    Register<GroundInfo>("MapConfig.GroundInfo")
        .Field("type", &GroundInfo::type)
        .Field("x", &GroundInfo::x)
        .Field("y", &GroundInfo::y)
        .Field("height", &GroundInfo::height)
        .Field("style", &GroundInfo::style)
        .Field("buildingData", &GroundInfo::buildingData);
    Register<MapInfo>("MapConfig.MapInfo")
        .Constructor<const MapStyle&, const MapData&>()
        .Field("bgName", &MapInfo::bgName)
        .Field("width", &MapInfo::width)
        .Field("height", &MapInfo::height)
        .Field("groundList", &MapInfo::groundList)
        .Field("decorateList", &MapInfo::decorateList)
        .Field("effectList", &MapInfo::effectList)
        .Field("wayList", &MapInfo::wayList)
        .Method("ToMapStyle", &MapInfo::ToMapStyle)
        .Method("ToMapData", &MapInfo::ToMapData);
}

}  // namespace Zarn
