-- The game's entry. The shell constructs this class once, when the content is up to date and the module has loaded.
local Session = require("Session")
local release = require("Release")

local HotfixMain = class("HotfixMain")

function HotfixMain:ctor()
  Log.Info("HotfixMain started, release " .. release)
  Session.Start()
  UIMgr.Inst:AsynOpenUIByName("UILogin", function()
    UIMgr.Inst:CloseUIByName("UIInital")
  end)
end

return HotfixMain
