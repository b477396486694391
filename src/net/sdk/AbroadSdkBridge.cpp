/*
 * Passes calls to the app's activity and turns its messages back into the callbacks stored by
 * `SdkLogin` and `SdkPay`. A purchase goes back and forth: each answer from the activity starts a
 * routine that posts to the login server, and the decrypted reply supplies the argument of the
 * next activity call. No state ties these steps to one purchase, so a result goes to whichever pay
 * callbacks are stored when it arrives.
 */
#include "net/sdk/AbroadSdkBridge.h"

#include "core/NotifyObserver.h"
#include "core/SeverData.h"
#include "core/json/Jn.h"
#include "net/login/LoginRequest.h"
#include "net/sdk/PurchaseReply.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/device/Activity.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

const std::string kOrderFailed = "订单号获取失败！";

/// The parser's own error would quote the text, token and all.
void RequireJson(std::string_view purchaseData) {
    try {
        // Parsed only as a test; the result is dropped and the text is posted as it came.
        Json::Parse(purchaseData);
    } catch (const JsonError&) {
        throw JsonError("The purchase data is not JSON.");
    }
}

/// A member of a purchase request, whose mistake names the call and the member.
template <class Number>
Number ReadRequestMember(const Json& request, std::string_view key, Number (*read)(const Json&, std::string_view)) {
    try {
        return read(request, key);
    } catch (const FormatError& error) {
        // A bad role id, for instance, reads "SDKHelper.Pay2, roleId: " and then the reader's own
        // words.
        throw FormatError(Format("SDKHelper.Pay2, {0}: {1}", std::string(key), error.what()));
    }
}

/// What the store is asked to check: the request's role and product.
Json CheckOfRequest(const std::string& json) {
    Json request;
    try {
        request = Json::Parse(json);
    } catch (const JsonError& error) {
        throw JsonError(std::string("SDKHelper.Pay2: the request is not JSON. ") + error.what());
    }
    // Read once and used twice: a "productId" of 12 becomes the store's "g_cargo_12" and a
    // "configId" of 12.
    const int configId = ReadRequestMember(request, "productId", &Jn::ToInt);
    return Json::Object({{"rid", ReadRequestMember(request, "roleId", &Jn::ToLong)},
                         {"productId", AbroadSdkBridge::kProductPrefix + std::to_string(configId)},
                         {"configId", configId}});
}

}  // namespace

std::string AbroadSdkBridge::AndroidCall(const std::string& method, const std::optional<std::string>& argument) {
    return Activity::Call(AndroidActivityClassName, method, argument);
}

void AbroadSdkBridge::SdkLogin(const std::string& json, TextCallback ok, Action cancel, TextCallback error) {
    // Stored before the activity is called, so that its answer finds them. A later login replaces
    // all three, and the earlier caller hears nothing more.
    m_loginSucceed = std::move(ok);
    m_loginCancel = std::move(cancel);
    m_loginError = std::move(error);
    AndroidCall("SdkLogin", json);
}

void AbroadSdkBridge::SdkPay(const std::string& json, Action succeed, TextCallback error) {
    // Stored before the request is read, so that a mistake in it reaches this caller's `error` and
    // not that of an earlier purchase.
    m_paySuccess = std::move(succeed);
    m_payError = std::move(error);
    Log::Info("order - json :" + json);

    Json check;
    try {
        check = CheckOfRequest(json);
    } catch (const Error& mistake) {
        Log::Error(mistake.what());
        // The activity has not been asked anything yet, so the failure is reported from here and
        // the purchase ends.
        return RecivePayError(mistake.what());
    }
    // The purchase goes on when the activity answers with `ReciveCheckPay`, which starts
    // `ExchangeOrder`.
    AndroidCall("SdkCheckPay", check.Dump());
}

void AbroadSdkBridge::ReciveLoginSuccess(const std::string& json) {
    // The activity can send a message when no login has stored a callback; it is then ignored. The
    // other receivers do the same.
    if (m_loginSucceed) m_loginSucceed(json);
}

void AbroadSdkBridge::ReciveLoginCancel() {
    if (m_loginCancel) m_loginCancel();
}

void AbroadSdkBridge::ReciveLoginError(const std::string& err) {
    if (m_loginError) m_loginError(err);
}

// Success means that the purchase has been consumed, the last step, and not merely that it was
// paid.
void AbroadSdkBridge::RecivePayConsumeSuccess() {
    if (m_paySuccess) m_paySuccess();
}

void AbroadSdkBridge::RecivePayError(const std::string& err) {
    if (m_payError) m_payError(err);
}

void AbroadSdkBridge::ReciveCheckItemDetails(const std::string& jsonContent) {
    const Json details = Strings::IsBlank(jsonContent) ? Json() : Json::Parse(jsonContent);
    // A blank message or a JSON null changes nothing: earlier prices and the earlier code stay.
    if (details.IsNull()) return;
    payDetailCode = Jn::ToInt(details, "code");
    // Adds to the map or overwrites in it, so a product that this message leaves out keeps its
    // last price.
    for (const Json& item : details.At("items").elements())
        dicPayDetail[Jn::ToString(item, "productId")] = Jn::ToString(item, "productPrice");
    // Sent after the map is filled, so observers can read the new prices at once.
    NotifyObserver::Inst().Notify("Pay_Global_Item_Details_List");
}

Routine AbroadSdkBridge::ExchangeOrder(std::string orderData) {
    // Read before posting, for two reasons: text that is not JSON fails before an order is
    // requested, and the id is needed again after the wait, as the reply gives just the order's.
    const std::string productId = Jn::ToString(Json::Parse(orderData), "productId");
    Log::Info("order - JsData :" + orderData);
    const std::shared_ptr<WebRequest> request = PostEncrypted(SeverData::NetBaseUrl + "google/order", orderData);
    co_await request;
    if (!request->error().empty()) {
        RecivePayError(kOrderFailed);
        Log::Info("order - " + kOrderFailed);
        co_return;
    }

    Log::Info("order - 订单号 .....");
    const PurchaseReply reply = PurchaseReply::Read(request->text(), "orderId");
    if (reply.code) Log::Info(Format("order - code :{0}", *reply.code));
    // Must be tested before the code: an absent code also compares unequal to 0, and would pass
    // for a refusal by the server.
    if (!reply.fault.empty()) {
        Log::Error("order - " + reply.fault);
        RecivePayError(kOrderFailed);
    } else if (reply.code != 0) {
        Log::Error(request->error());
        RecivePayError(request->error());
        Log::Info("order - " + request->error());
    } else {
        // Joins the server's order id with the product id of the request. The activity reports a
        // completed purchase through `RecivePaySuccess`.
        AndroidCall("SdkPay", Json::Object({{"orderId", reply.value}, {"productId", productId}}).Dump());
    }
}

Routine AbroadSdkBridge::ExchangeCharge(std::string purchaseData) {
    // Runs ahead of the post, so text that is not JSON throws and nothing is sent.
    RequireJson(purchaseData);
    Log::Info("charge - json :");
    const std::shared_ptr<WebRequest> request = PostEncrypted(SeverData::NetBaseUrl + "google/charge", purchaseData);
    co_await request;
    if (!request->error().empty()) {
        // No callback: the purchase stands unconsumed in the store, which is neither a success nor a failure yet.
        Log::Info("charge - error :" + request->error());
        co_return;
    }

    const PurchaseReply reply = PurchaseReply::Read(request->text(), "purchaseToken");
    if (reply.code) Log::Info(Format("charge - code :{0}", *reply.code));
    if (!reply.fault.empty()) {
        Log::Error("charge - " + reply.fault);
        // The callback learns only that the purchase failed; the reason is in the log line above.
        RecivePayError("");
    } else if (reply.code != 0) {
        Log::Error(request->error());
        RecivePayError(request->error());
        Log::Info("charge - codeerror :" + request->error());
    } else {
        Log::Info("charge - consuming the purchase");
        // The token comes from the server's decrypted reply, not from `purchaseData`. The success
        // callback waits for the activity's `RecivePayConsumeSuccess`.
        AndroidCall("SdkPayCus", reply.value);
    }
}

void AbroadSdkBridge::Describe(TypeBuilder<AbroadSdkBridge>& type) {
    using T = AbroadSdkBridge;
    // The activity's messages find their receivers by these names, so a renamed or missing entry
    // would cut off its message. `ReciveCheckPay` and `RecivePaySuccess` carry a purchase from one
    // step to the next.
    type.Base<Component>()
        .Field("dicPayDetail", &T::dicPayDetail)
        .Field("payDetailCode", &T::payDetailCode)
        .Method("ReciveLoginSuccess", &T::ReciveLoginSuccess)
        .Method("ReciveLoginCancel", &T::ReciveLoginCancel)
        .Method("ReciveLoginError", &T::ReciveLoginError)
        .Method("ReciveCheckItemDetails", &T::ReciveCheckItemDetails)
        .Method("ReciveCheckPay", &T::ReciveCheckPay)
        .Method("RecivePaySuccess", &T::RecivePaySuccess)
        .Method("RecivePayConsumeSuccess", &T::RecivePayConsumeSuccess)
        .Method("RecivePayError", &T::RecivePayError);
}

}  // namespace Zarn
