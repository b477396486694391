-- The player's account, and the connection to the game server.
local Session = {}

local CONNECTED = 1
local ECHO_REQUEST, ECHO_REPLY = 2001, 2002

local function ShowLogin()
  UIMgr.Inst:CloseUIByName("UIHome")
  UIMgr.Inst:OpenUIByName("UILogin", { "login.offline" })
end

local function ShowHome()
  UIMgr.Inst:OpenUIByName("UIHome")
  UIMgr.Inst:CloseUIByName("UILogin")
end

function Session.Start()
  local net = NetworkManager.Inst
  net.netError = function(text, code) Log.Warning("The server refused a request: " .. text .. " (" .. code .. ")") end
  net.onConnectStateChanged:Add(function(code)
    if code == CONNECTED then return ShowHome() end
    net:Close()
    net:ClearNetworkDelayAwait()
    ShowLogin()
  end)
end

-- Logs in through the platform SDK and connects. The connection's events take it from there.
function Session.Login(failed)
  local function Connect(account)
    Session.playerName = Jn.ToString(Json.Parse(account), "name")
    local server = Json.Parse(ResourceMgr.Inst:LoadAsset(TextAsset, "gameserver").text)
    NetworkManager.Inst:ConnectGameServer(Jn.ToString(server, "host"), Jn.ToInt(server, "port"))
  end
  SDKHelper.Inst:Login("{}", Connect, function() failed("cancelled") end, failed)
end

-- The development server answers a command that it does not know by sending its payload back.
function Session.Echo(text, answered)
  NetworkManager.Inst:SendNetData(ECHO_REQUEST, "Echo", Proto.Encode("Echo", { text = text }), ECHO_REPLY, function(bytes)
    if bytes then answered(Proto.Decode("Echo", bytes).text) end
  end)
end

function Session.Buy(productId, bought, failed)
  SDKHelper.Inst:Pay2(string.format('{"roleId": 1, "productId": %d}', productId), bought, failed)
end

return Session
