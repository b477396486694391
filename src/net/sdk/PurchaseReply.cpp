#include "net/sdk/PurchaseReply.h"

#include "core/json/Jn.h"
#include "net/login/LoginAES.h"
#include "platform/base/text/Format.h"

namespace Zarn {

PurchaseReply PurchaseReply::Read(std::string_view text, std::string_view member) {
    PurchaseReply reply;
    try {
        const Json json = Json::Parse(text);
        if (Jn::ToObject(json, "code")) reply.code = Jn::ToInt(json, "code");
        if (reply.code == 0)
            reply.value = Jn::ToString(Json::Parse(LoginAES::Decrypt(Jn::ToString(json, "data"))), member);
    } catch (const Error&) {
        // How far the reading came tells what is wrong.
    }
    if (!reply.code) reply.fault = "the reply is not JSON with a \"code\"";
    if (reply.code == 0 && reply.value.empty())
        reply.fault = Format("the reply's \"data\" does not decrypt to a \"{0}\"", member);
    return reply;
}

}  // namespace Zarn
