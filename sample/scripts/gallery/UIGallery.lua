-- One page for each family of widgets. Page NAME is the template "GalleryNAME" and the function NAME of GalleryPages.
local pages = require("gallery.GalleryPages")

local TAB = Color("#323F60")
local CHOSEN_TAB = Color("#2C7A72")

local UIGallery = class("UIGallery")
UIGallery.tabs = bind("Tabs", "RectNode")
UIGallery.frame = bind("Page", "RectNode")

function UIGallery:OnInit(root)
  ComponentBind.Bind(root, self)
  BtnOnClickBind.Bind(root, self)
  for index = 0, self.tabs.childCount - 1 do
    local tab = self.tabs:GetChild(index)
    tab:GetComponent(Button).onClick:Add(function() self:ShowPage(tab.name) end)
  end
end

function UIGallery:OnOpen(parameters)
  self:ShowPage("Controls")
end

function UIGallery:OnClose()
  self:DropPage()
end

function UIGallery:DropPage()
  if self.page then Object.Destroy(self.page) end
  self.page = nil
end

function UIGallery:ShowPage(name)
  for index = 0, self.tabs.childCount - 1 do
    local tab = self.tabs:GetChild(index)
    tab:GetComponent(CanvasImage).color = tab.name == name and CHOSEN_TAB or TAB
  end
  self:DropPage()
  self.page = Object.Instantiate(ResourceMgr.Inst:LoadAsset(SceneObject, "Gallery" .. name), self.frame)
  self.page.name = "Shown"
  pages[name](self.page.node)
end

onClick("Back")
function UIGallery:OnBackClicked()
  UIMgr.Inst:CloseUIByName("UIGallery")
end

onClick("Effects")
function UIGallery:OnEffectsClicked()
  UIMgr.Inst:OpenUIByName("UIEffects")
end

return UIGallery
