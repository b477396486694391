-- Builds the small map of the effects page from its two halves, the data and the style.
local LAYER = 12 -- What the UI's first 2D view shows.
local LOOKS = { grass = Color("#2F6B57"), sand = Color("#8A7B55"), water = Color("#2C4F86") }

local EffectsMap = {}

local function Load(type, name)
  return ResourceMgr.Inst:LoadAsset(type, name)
end

local function Read(type, name)
  return JsonMapper.ToObject(type, Load(TextAsset, name).text)
end

local function Spawn(type, template, parent, position)
  local object = Object.Instantiate(Load(SceneObject, template), parent)
  object.node.localPosition = position
  return object:GetComponent(type)
end

local function AddTile(ground, parent)
  local tile = Spawn(EMapGround, "fxTileView", parent, Vector3(ground.x - 2, ground.y - 1, 0))
  tile:SetStyleSprite(Load(Sprite, "fxTile"), LOOKS[ground.style])
  if ground.buildingData then
    tile.m_building = Spawn(EMapBuilding, "fxBuildingView", tile.node, Vector3(0, 0, 0))
    tile.m_building.id = ground.buildingData.id
    tile.m_building.lvl = ground.buildingData.lvl
    tile.m_building:RefreshView()
  end
  return tile
end

-- Gives the map's root node, the world points of its way, and the camera that sees it.
function EffectsMap.Build()
  local root = Object.Instantiate(Load(SceneObject, "fxMap")).node
  root.name = "EffectsMap"
  local map = MapConfig.MapInfo(Read(MapConfig.MapStyle, "fxMapStyle"), Read(MapConfig.MapData, "fxMapData"))

  local tiles = {}
  for index = 0, map.groundList.Count - 1 do
    local ground = map.groundList[index]
    tiles[ground.y * map.width + ground.x] = AddTile(ground, root:Find("Tiles"))
  end

  local way = {}
  for index = 0, map.wayList.Count - 1 do
    local tile = tiles[map.wayList[index].y * map.width + map.wayList[index].x]
    tile.m_wayObj:SetActive(true)
    tile.m_wayState.text = tostring(index + 1)
    table.insert(way, tile.node.position)
  end

  Tools.SetLayer(root, LAYER)
  root:GetComponent(RenderOrder):Refresh()
  return root, way, UIMgr.Inst:Get2DCameraByLayer(LAYER)
end

return EffectsMap
