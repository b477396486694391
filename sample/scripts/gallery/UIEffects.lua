-- A small map in a 2D view, with a button for each effect that the shell offers.
local EffectsMap = require("gallery.EffectsMap")

local EFFECTS = {
  "Arrow", "Orb", "Boomerang", "Beam", "Formation", "Slash", "Walk", "Blast", "Shake", "Critical", "Freeze", "Photo",
}
local COLUMNS = 3
local CELL = Vector2(226, 96)
local MOST_WISPS = 5

local UIEffects = class("UIEffects")
UIEffects.status = bind("Status", "CanvasText")
UIEffects.numbers = bind("Numbers", "RectNode")
UIEffects.pattern = bind("Buttons/Pattern", "RectNode")

local function Spawn(template, parent)
  return Object.Instantiate(ResourceMgr.Inst:LoadAsset(SceneObject, template), parent)
end

function UIEffects:OnInit(root)
  ComponentBind.Bind(root, self)
  BtnOnClickBind.Bind(root, self)
  self.root = root
  self.idleNumbers = {}
  for index, effect in ipairs(EFFECTS) do
    local button = Object.Instantiate(self.pattern, self.pattern.parent)
    button.name = effect
    button.anchoredPosition = Vector2(((index - 1) % COLUMNS - 1) * CELL.x, (1.5 - (index - 1) // COLUMNS) * CELL.y)
    button:Find("Label"):GetComponent(CanvasText).text = effect
    button:GetComponent(Button).onClick:Add(function() self[effect](self) end)
    button.sceneObject:SetActive(true)
  end
end

function UIEffects:OnOpen(parameters)
  if isAlive(self.map) then return end
  self.map, self.way, self.camera = EffectsMap.Build()
  self.pause = self.camera.sceneObject:AddComponent(CameraPause)
  self.hero = self.map:Find("Hero")
  self.monster = self.map:Find("Monster"):GetComponent(ILBehaviour).ScriptInstance
  self.monster.onStruck = function(effect, damage) self:Strike(effect, damage) end
  self.wisps = {}
  self.walking = false
  self.status.text = "Tap the monster, or play an effect."
end

function UIEffects:OnClose()
  Object.Destroy(self.map.sceneObject)
  Object.Destroy(self.pause)
  self.map = nil
end

onClick("Back")
function UIEffects:OnBackClicked()
  UIMgr.Inst:CloseUIByName("UIEffects")
end

function UIEffects:Report(effect, text)
  self.status.text = effect .. ": " .. text
  Log.Info(self.status.text)
end

-- Hurts the monster, and floats the number above it. "C" is the tag of a critical hit.
function UIEffects:Strike(effect, damage, tag)
  if not self.map then return end -- A beam also reports when it is destroyed.
  self:Report(effect, self.monster:Hurt(damage) .. " health left")
  local number = table.remove(self.idleNumbers) or Spawn("fxDamage", self.numbers):GetComponent(AnimText)
  local above = Tools.WorldToScreenPoint(self.camera, self.monster.node.position + Vector3(0, 0.7, 0))
  number.node.position = UIMgr.Inst:ScreenPointToUI(Vector2(above.x, above.y))
  number:SetAndShow(nil, (tag or "") .. damage, function() table.insert(self.idleNumbers, number) end)
end

-- Shows the map's object of the effect's name, and gives its component with a callback that ends the effect.
function UIEffects:Begin(effect, type, damage)
  local object = self.map:Find(effect).sceneObject
  object:SetActive(true)
  return object:GetComponent(type), function()
    if damage then self:Strike(effect, damage) end
    object:SetActive(false)
  end
end

local function Flat(point)
  return Vector2(point.x, point.y)
end

function UIEffects:Arrow()
  local arrow, finish = self:Begin("Arrow", Bullet, 120)
  arrow:InitBullet(0.7, 2.5)
  arrow:StartMove(self.hero.position, self.monster.node.position, finish, true)
end

function UIEffects:Orb()
  local orb, finish = self:Begin("Orb", SuperBullet, 85)
  orb:InitBullet(0.8, 0.3, 3)
  orb:StartMove(Flat(self.hero.position), Flat(self.monster.node.position), finish, false)
end

function UIEffects:Boomerang()
  local boomerang, finish = self:Begin("Boomerang", Boomerang)
  local hand = self.hero.position
  boomerang:SetData(0.5, 0.6, 1.6, Ease.InQuad, Ease.OutQuad)
  boomerang:StartMove(hand, hand, self.monster.node.position, function() self:Strike("Boomerang", 64) end, finish,
    false, true)
end

function UIEffects:Beam()
  local beam, finish = self:Begin("Beam", Interlink, 230)
  beam:Play(self.hero.position, self.monster.node.position, false, finish)
end

-- Each press adds a wisp, until the arc is full and starts again.
function UIEffects:Formation()
  if #self.wisps == MOST_WISPS then
    while #self.wisps > 1 do Object.Destroy(table.remove(self.wisps).sceneObject) end
  else
    table.insert(self.wisps, Object.Instantiate(self.map:Find("Wisp"), self.hero))
  end
  local formation = self.hero:Find("Formation"):GetComponent(Semicircle)
  formation:SetInfo(#self.wisps)
  formation:Homing(self.wisps, function() self:Report("Formation", #self.wisps .. " in place") end)
end

function UIEffects:Slash()
  local skeleton = self.hero:GetComponent(SkeletonAnimation)
  local slash = Tools.PlaySkeletonAnim(skeleton, "slash", false)
  slash.onEvent:Add(function(entry, event) self:Strike("Slash", 47) end)
  slash.onComplete:Add(function(entry) Tools.PlaySkeletonAnim(skeleton, "idle", true) end)
end

-- Along the way and into the monster at the physics rate, and then home by a tween.
function UIEffects:Walk()
  if self.walking then return end
  self.walking = true
  local home = self.hero.position
  local function WalkOn(step)
    if step > #self.way + 1 then
      Tweens.Move(self.hero, home, 0.4):OnComplete(function() self.walking = false end)
      return
    end
    local move = MoveMgr.Inst:DoMove(self.hero, Flat(self.way[step] or self.monster.node.position), 5)
    move.onComplete = function()
      move:Kill()
      WalkOn(step + 1)
    end
    move:Play()
  end
  WalkOn(1)
end

function UIEffects:Blast()
  self.map:Find("Blast").position = self.monster.node.position
  self.map:Find("Embers").position = self.monster.node.position
  local blast, finish = self:Begin("Blast", AutoResetSkeleton, 510)
  blast.onPlayCompleted = finish
end

function UIEffects:Shake()
  local shaker = self.map:Find("Shaker"):GetComponent(CameraShake)
  shaker.cameras = { self.camera }
  shaker.sceneObject:SetActive(true)
  CameraShake.Shake(function() self:Report("Shake", "over") end)
end

function UIEffects:Critical()
  self:Strike("Critical", 888, "C")
end

function UIEffects:Freeze()
  self.pause.isPause = not self.pause.isPause
  self:Report("Freeze", self.pause.isPause and "the view stands still" or "the view runs again")
end

function UIEffects:Photo()
  local photo = Spawn("fxPhoto", self.root)
  Object.Destroy(photo.node:Find("Picture"):GetComponent(CanvasRawImage).texture, 2)
  Object.Destroy(photo, 2)
  self:Report("Photo", "taken")
end

return UIEffects
