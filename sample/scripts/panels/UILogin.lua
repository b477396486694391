-- A script panel: a class named like its template. The UI manager calls its OnInit, OnOpen and OnClose.
local Session = require("Session")
local release = require("Release")

local UILogin = class("UILogin")
UILogin.title = bind("Title", "CanvasText")
UILogin.news = bind("Card/News", "CanvasText")
UILogin.label = bind("LoginBtn/Label", "CanvasText")
UILogin.status = bind("Status", "CanvasText")
UILogin.release = bind("Release", "CanvasText")

function UILogin:OnInit(root)
  ComponentBind.Bind(root, self)
  BtnOnClickBind.Bind(root, self)
end

-- The one parameter, if any, is the id of a text that says why the player is back here.
function UILogin:OnOpen(parameters)
  self.title.text = Tools.CLText("login.title")
  self.label.text = Tools.CLText("login.button")
  self.news.text = ResourceMgr.Inst:LoadAsset(TextAsset, "news").text:match("^(.-)%s*$")
  self.release.text = Tools.CText("release", release)
  self.status.text = parameters.Count > 0 and Tools.CLText(parameters[0]) or ""
  Log.Info("UILogin opened")
end

onClick("LoginBtn")
function UILogin:OnLoginClicked()
  self.status.text = Tools.CLText("login.connecting")
  Session.Login(function(reason) self.status.text = Tools.CLText("login.failed", reason) end)
end

return UILogin
