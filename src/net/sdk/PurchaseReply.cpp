#include "net/sdk/PurchaseReply.h"

#include "core/json/Jn.h"
#include "net/login/LoginAES.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"

namespace Zarn {

PurchaseReply PurchaseReply::Read(std::string_view text, std::string_view member) {
    PurchaseReply reply;
    try {
        // JSON refuses text that is not UTF-8, and a server may write a message in another encoding.
        const Json json = Json::Parse(Strings::ToValidUtf8(text));
        if (Jn::ToObject(json, "code")) reply.code = Jn::ToInt(json, "code");
        if (reply.code == 0) {
            const std::string data = LoginAES::Decrypt(Jn::ToString(json, "data"));
            reply.value = Jn::ToString(Json::Parse(Strings::ToValidUtf8(data)), member);
        }
    } catch (const Error&) {
        // How far the reading came tells what is wrong.
    }
    if (!reply.code) reply.fault = "the reply is not JSON with a \"code\"";
    if (reply.code == 0 && reply.value.empty())
        reply.fault = Format("the reply's \"data\" does not decrypt to a \"{0}\"", member);
    return reply;
}

}  // namespace Zarn
