#include "Target.h"
#include "net/login/LoginAES.h"
#include "net/sdk/AbroadSdkHelper.h"
#include "net/sdk/PurchaseReply.h"
#include "net/socket/NetworkClient.h"
#include "platform/device/Package.h"
#include "platform/reflect/json/Json.h"
#include "platform/scene/Scene.h"

namespace Zarn::Fuzz {
namespace {

class OpenClient : public MNet::NetworkClient {
public:
    using NetworkClient::RecvDataCallback;
};

/// The first byte says in what pieces the rest arrives.
void FrameStream(std::string_view input) {
    if (input.empty()) return;
    OpenClient client;
    client.SetClientRecvCallback([](MNet::PayloadView, int, int, const MNet::ErrorParams&) {});
    MNet::RecvBuffer buffer(MNet::RecvBuffer::kLengthBytes);
    buffer.SetRecvOverCallback([&](std::string_view frame) { Tolerating([&] { client.RecvDataCallback(frame); }); });
    const std::size_t piece = input[0] + 1;
    for (std::size_t at = 1; at < input.size(); at += piece) buffer.RecvByte(input.substr(at, piece));
}

/// As a reply, as the data inside one, and as each message of the activity. Without a key the bridge posts nothing.
void Purchase(std::string_view input) {
    Package::settings.cipherKey = "0123456789abcdef";
    PurchaseReply::Read(input, "orderId");
    PurchaseReply::Read(Json::Object({{"code", 0}, {"data", LoginAES::AESEncrypt(input)}}).Dump(), "orderId");

    Package::settings.cipherKey.clear();
    AbroadSdkHelper::InstallAtFirstScene();
    Scene::Replace("First", {});
    for (const char* message : {"ReciveCheckItemDetails", "ReciveCheckPay", "RecivePaySuccess", "RecivePayError"}) {
        AbroadSdkHelper::bridge->sceneObject()->SendMessage(message, {input});
    }
}

const Target kTargets[] = {{"frames", FrameStream}, {"purchase", Purchase}};

}  // namespace
}  // namespace Zarn::Fuzz
