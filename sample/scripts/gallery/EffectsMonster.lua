-- The monster of the effects page. Its ILBehaviour passes on presses and contacts; the page decides what they cost.
local HEALTH = 1

local function Attribute(id, value)
  return V2(Int32, Double, id, value)
end

local EffectsMonster = class("EffectsMonster")

function EffectsMonster:Init(node)
  self.node = node
  self.attributes = MainAttributeData({ Attribute(HEALTH, 9999) })
end

-- Gives the health that is left.
function EffectsMonster:Hurt(damage)
  local animator = self.node:GetComponent(Animator)
  Tools.PlaySingleAnim(animator, "Hurt", function() animator:Play("Idle") end)
  self.attributes:AddAttrbute({ Attribute(HEALTH, -damage) })
  return math.floor(self.attributes:GetValue(HEALTH))
end

function EffectsMonster:OnPressDown()
  self.onStruck("Tap", 1)
end

function EffectsMonster:OnContactEnter2D(other)
  self.onStruck("Walk", 15)
end

return EffectsMonster
