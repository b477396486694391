#include "net/Registration.h"

#include "net/NetworkManager.h"
#include "net/login/LoginAES.h"
#include "net/login/UserStatisticMgr.h"
#include "net/protocol/Parser.h"
#include "net/protocol/Protos.h"
#include "net/sdk/AbroadSdkBridge.h"
#include "net/sdk/SDKHelper.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

void RegisterProtocol() {
    DB::Parser::LogLibraryMessages();
    // Script code finds the messages by name, so every program must link them, used by the shell or not.
    Protos::MsgReflection::Descriptor();
    Protos::Main::MainGameReflection::Descriptor();

    using enum MainNet;
    RegisterEnum<MainNet>("MainNet", {{"GetRoleRq", GetRoleRq},
                                      {"GetRoleRs", GetRoleRs},
                                      {"CreateRoleRq", CreateRoleRq},
                                      {"CreateRoleRs", CreateRoleRs},
                                      {"LoginRoleRq", LoginRoleRq},
                                      {"LoginRoleRs", LoginRoleRs},
                                      {"GetSystemRq", GetSystemRq},
                                      {"GetSystemRs", GetSystemRs},
                                      {"RoleUpgradeLevelRs", RoleUpgradeLevelRs},
                                      {"GetBagItemRq", GetBagItemRq},
                                      {"GetBagItemRs", GetBagItemRs}});
    using enum MNet::NetEventCode;
    RegisterEnum<MNet::NetEventCode>("NetEventCode", {{"NEC_CONNECT_SUCCESS", NEC_CONNECT_SUCCESS},
                                                      {"NEC_CONNECT_TIMEOUT", NEC_CONNECT_TIMEOUT},
                                                      {"NEC_CONNECT_RECOVER", NEC_CONNECT_RECOVER},
                                                      {"NEC_CONNECT_RENEW", NEC_CONNECT_RENEW},
                                                      {"NEC_DISCONNECTION", NEC_DISCONNECTION},
                                                      {"NEC_DISCONNECTION_PAUSE", NEC_DISCONNECTION_PAUSE},
                                                      {"NEC_SEND_TIMEOUT", NEC_SEND_TIMEOUT}});
}

void RegisterSession() {
    using enum NetworkManager::GameNetState;
    RegisterEnum<NetworkManager::GameNetState, NetworkManager>("GameNetState", {{"GNS_None", GNS_None},
                                                                                {"GNS_Exit", GNS_Exit},
                                                                                {"GNS_Reconnect", GNS_Reconnect},
                                                                                {"GNS_Connect", GNS_Connect},
                                                                                {"GNS_REGET_Role", GNS_REGET_Role},
                                                                                {"GNS_GET_Role", GNS_GET_Role},
                                                                                {"GNS_Enter", GNS_Enter}});
    using enum NetworkManager::NetworkState;
    RegisterEnum<NetworkManager::NetworkState, NetworkManager>("NetworkState", {{"good", good}, {"outTime", outTime}});
    using enum NetworkManager::NetErrorCode;
    RegisterEnum<NetworkManager::NetErrorCode, NetworkManager>(
        "NetErrorCode", {{"NEC_None", NEC_None},
                         {"NEC_Account_Login_Failed", NEC_Account_Login_Failed},
                         {"NEC_Account_Login_Net_Failed", NEC_Account_Login_Net_Failed},
                         {"NEC_Account_Login_Code_Failed", NEC_Account_Login_Code_Failed},
                         {"NEC_ServerList_Failed", NEC_ServerList_Failed},
                         {"NEC_ServerList_Net_Failed", NEC_ServerList_Net_Failed},
                         {"NEC_ServerList_Invalid_Failed", NEC_ServerList_Invalid_Failed},
                         {"NEC_NET_Error", NEC_NET_Error},
                         {"NEC_Game_Recv_Code_Failed", NEC_Game_Recv_Code_Failed}});
    using enum NetworkManager::GameEvent;
    RegisterEnum<NetworkManager::GameEvent, NetworkManager>(
        "GameEvent", {{"GE_Failed", GE_Failed},
                      {"GE_Success", GE_Success},
                      {"GM_Need_Create_Role", GM_Need_Create_Role},
                      {"GM_Create_Role_Done", GM_Create_Role_Done},
                      {"GM_Do_Enter_Game_Done", GM_Do_Enter_Game_Done},
                      {"GM_Battle_Without_Fighting_Done", GM_Battle_Without_Fighting_Done},
                      {"GM_Battle_With_Fighting_Done", GM_Battle_With_Fighting_Done}});
    Register<NetworkManager>("NetworkManager");
}

}  // namespace

void RegisterNetTypes() {
    RegisterProtocol();
    RegisterSession();
    Register<LoginAES>("LoginAES");
    Register<UserStatisticMgr>("UserStatisticMgr");

    using enum Channel;
    RegisterEnum<Channel>("Channel", {{"Normal", Normal}, {"TapTap", TapTap}, {"Abroad", Abroad}, {"ISSN", ISSN}});
    Register<SDKHelper>("SDKHelper");
    Register<AbroadSdkBridge>("AbroadSdkBridge");
}

}  // namespace Zarn
