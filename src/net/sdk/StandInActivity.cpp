/*
 * Answers the calls meant for a phone's SDK activity with made-up store and login results.
 * `OnCall` picks a helper by method name, and the result travels back as a message to the bridge's
 * object through `Answer`, never as the return value. The class keeps no state, so each answer
 * depends on the argument, the device facts and the fixed product range.
 */
#include "net/sdk/StandInActivity.h"

#include "core/json/Jn.h"
#include "net/sdk/AbroadSdkBridge.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/device/Device.h"

namespace Zarn {
namespace {

// Bounds both the list that is offered and the ids that `CheckItem` accepts, so the two cannot
// disagree.
constexpr int kProductCount = 20;

void Answer(const char* message, const std::string& text) {
    Activity::SendMessage(AbroadSdkBridge::kObjectName, message, text);
}

// The price follows from the id: product 1 costs $0.99 and product 20 costs $19.99.
Json ItemDetails() {
    std::vector<Json> items;
    for (int id = 1; id <= kProductCount; ++id) {
        items.push_back(Json::Object({{"productId", Format("{0}{1}", AbroadSdkBridge::kProductPrefix, id)},
                                      {"productPrice", Format("${0}.99", id - 1)}}));
    }
    return Json::Object({{"code", 0}, {"items", Json::Array(std::move(items))}});
}

// Ids 1 to 20 get their own request back unchanged; 0 or 21 gets the error message instead.
void CheckItem(const std::string& json) {
    const int id = Jn::ToInt(Json::Parse(json), "configId");
    if (id < 1 || id > kProductCount) return Answer("RecivePayError", "The store has no such product.");
    Answer("ReciveCheckPay", json);
}

void Buy(const std::string& json) {
    Json purchase = Json::Parse(json);
    purchase.Set("purchaseToken", "stand-in-" + Jn::ToString(purchase, "orderId"));
    Answer("RecivePaySuccess", purchase.Dump());
}

}  // namespace

std::string StandInActivity::OnCall(const std::string&, const std::string& method,
                                    const std::optional<std::string>& argument) {
    // An absent argument becomes empty text, though the check and the purchase parse it and so
    // need JSON.
    const std::string text = argument.value_or("");
    if (method == "SdkInit") {
        Answer("ReciveCheckItemDetails", ItemDetails().Dump());
    } else if (method == "SdkLogin") {
        // The user id is the device's identifier, so repeated logins on one device name the same
        // account.
        Answer("ReciveLoginSuccess",
               Json::Object({{"userId", Device::facts.uniqueIdentifier}, {"name", "Guest"}}).Dump());
    } else if (method == "SdkCheckPay") {
        CheckItem(text);
    } else if (method == "SdkPay") {
        Buy(text);
    } else if (method == "SdkPayCus") {
        Answer("RecivePayConsumeSuccess", text);
    } else {
        Log::Info(Format("The stand-in activity received {0}({1}).", method, text));
    }
    return "";
}

}  // namespace Zarn
