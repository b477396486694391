/*
 * Runs the login, content and game servers as one object and answers the login server's requests.
 * The key is tried first; then each server starts as its member is constructed. AnswerLogin runs
 * on the login server's threads, where an Error becomes a 400 reply and an empty result a 404.
 */
#include "devserver/DevServers.h"

#include "core/json/Jn.h"
#include "net/login/LoginAES.h"
#include "platform/base/text/Format.h"

namespace Zarn::DevServer {
namespace {

DevServers::Options Checked(DevServers::Options options) {
    // The result is dropped: the call is there so that a key that will not do raises its error
    // before a port is bound.
    LoginAES::Encrypt("", options.cipherKey);
    return options;
}

}  // namespace

// Requests may reach AnswerLogin while m_content is still being built, so it may use only members
// declared above m_login.
DevServers::DevServers(Options options)
    : m_options(Checked(std::move(options))),
      m_login(m_options.loginPort, {}, {this, &DevServers::AnswerLogin}, m_options.log),
      m_content(m_options.contentPort, m_options.content, {}, m_options.log),
      m_game(m_options.gamePort, m_options.log) {}

std::optional<std::string> DevServers::AnswerLogin(const HttpRequest& request) {
    const auto is = [&](const char* endpoint) { return request.path.ends_with(endpoint); };
    if (is("/maintenance")) {
        return Json::Object({{"msg", "ok"}, {"code", 0}, {"data", Json::Object({{"msg", m_options.notice}, {"t", 0}})}})
            .Dump();
    }
    if (request.method != "POST") return std::nullopt;

    // Comes before the endpoints are compared, so an error here refuses even /appStartUp, which
    // makes no use of the body.
    const Json body = Json::Parse(LoginAES::Decrypt(request.body, m_options.cipherKey));
    if (is("/appStartUp") || is("/loadingStart") || is("/loadingEnd")) return R"({"code":0})";
    // Several threads may ask at once; the atomic counter gives them different numbers, beginning
    // with dev-1.
    if (is("/google/order")) return Accept("orderId", Format("dev-{0}", ++m_lastOrder));
    if (is("/google/charge")) return Accept("purchaseToken", Jn::ToString(body, "purchaseToken"));
    return std::nullopt;
}

std::string DevServers::Accept(const char* member, const std::string& value) const {
    return Json::Object(
               {{"code", 0}, {"data", LoginAES::Encrypt(Json::Object({{member, value}}).Dump(), m_options.cipherKey)}})
        .Dump();
}

}  // namespace Zarn::DevServer
