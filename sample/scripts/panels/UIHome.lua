local Session = require("Session")

local ITEM_ON_SALE = 1
local LANGUAGE_AFTER = { ch = 2, ft = 3, en = 1 }

local UIHome = class("UIHome")
UIHome.title = bind("Title", "CanvasText")
UIHome.status = bind("Card/Status", "CanvasText")
UIHome.request = bind("RequestBtn/Label", "CanvasText")
UIHome.buy = bind("BuyBtn/Label", "CanvasText")
UIHome.language = bind("LanguageBtn/Label", "CanvasText")
UIHome.gallery = bind("GalleryBtn/Label", "CanvasText")

local function ItemName()
  return Tools.CLText(ConfigMgr.Inst.L_item:GetDataByID(ITEM_ON_SALE).itemName)
end

function UIHome:ctor()
  self.requests = 0
  self.refresh = function() self:Refresh() end
end

function UIHome:OnInit(root)
  ComponentBind.Bind(root, self)
  BtnOnClickBind.Bind(root, self)
end

function UIHome:OnOpen()
  LanguageMgr.Inst.onLanguageChanged:Add(self.refresh)
  self:Refresh()
end

function UIHome:OnClose()
  LanguageMgr.Inst.onLanguageChanged:Remove(self.refresh)
end

function UIHome:Refresh()
  self.title.text = Tools.CLText("home.title", Session.playerName)
  self.request.text = Tools.CLText("home.request")
  self.buy.text = Tools.CLText("home.buy", ItemName())
  self.language.text = Tools.CLText("home.language")
  self.gallery.text = Tools.CLText("home.gallery")
  self:Report("home.connected")
end

function UIHome:Report(textId, ...)
  self.status.text = Tools.CLText(textId, ...)
  Log.Info(self.status.text)
end

onClick("RequestBtn")
function UIHome:OnRequestClicked()
  self.requests = self.requests + 1
  Session.Echo("hello " .. self.requests, function(answer) self:Report("home.reply", answer) end)
end

onClick("BuyBtn")
function UIHome:OnBuyClicked()
  Session.Buy(ITEM_ON_SALE, function()
    AudioMgr.Inst:PlayEffAudio(ResourceMgr.Inst:LoadAsset(AudioClip, "audio_reward"))
    self:Report("home.bought", ItemName())
  end, function(reason) self:Report("home.failed", reason) end)
end

onClick("LanguageBtn")
function UIHome:OnLanguageClicked()
  LanguageMgr.Inst:SetLanguage(LANGUAGE_AFTER[LanguageMgr.Inst:GetCurLanguageEndCode()])
end

onClick("GalleryBtn")
function UIHome:OnGalleryClicked()
  UIMgr.Inst:AsynOpenUIByName("UIGallery")
end

return UIHome
