/*
 * Offers the main thread's view of a transfer that runs on the web thread. Send wraps the order in
 * a transfer and passes the request to the WebClient service; Get and Post only fill in the order.
 * The accessors give empty results until the request is done, and after that the transfer's own.
 */
#include "platform/web/http/WebRequest.h"

#include <cctype>

#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/web/http/WebClient.h"

namespace Zarn::Platform {
namespace {

const Transfer::Result kNoResult;

// Until the request is done the web thread may still be writing the result, so a constant empty
// one stands in. Both outlive the call, which lets the accessors return references.
const Transfer::Result& ResultOf(const WebRequest& request, const Transfer& transfer) {
    return request.isDone() ? transfer.result() : kNoResult;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Send(WebOrder order) {
    auto request = std::make_shared<WebRequest>(std::make_shared<Transfer>(std::move(order)));
    Engine::Service<WebClient>().Start(request);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, double timeout) {
    return Send({.url = std::move(url), .timeout = timeout});
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, const std::string& contentType,
                                             double timeout) {
    // The body is set even when the text is empty, so the request remains a POST.
    return Send({.url = std::move(url),
                 .body = std::move(body),
                 .headers = {"Content-Type: " + contentType},
                 .timeout = timeout});
}

std::string WebRequest::EscapePath(std::string_view path) {
    std::string escaped;
    // Bytes are taken as unsigned, because std::isalnum is undefined for negative values. "a b/é"
    // in UTF-8 becomes "a%20b/%C3%A9". A percent sign turns into "%25", so a path must not be
    // escaped twice.
    for (const unsigned char byte : path) {
        const bool isPlain = byte < 0x80 && (std::isalnum(byte) || std::string_view("-._~/").find(byte) != path.npos);
        escaped += isPlain ? std::string(1, byte) : Format("%{0:X2}", static_cast<int>(byte));
    }
    return escaped;
}

void WebRequest::Wait() {
    m_transfer->WaitForEnd();
    // Completion happens on the calling thread, not on the web thread.
    Complete();
}

void WebRequest::Abort() {
    // Only sets a flag; the web thread fails the transfer when it next asks for a reason to give
    // up.
    m_transfer->Abort();
}

float WebRequest::progress() const {
    // A success shows 1 even if the size was never known, while a failure keeps the last value
    // reached.
    return isDone() && error().empty() ? 1 : m_transfer->progress();
}

const std::string& WebRequest::error() const {
    return ResultOf(*this, *m_transfer).error;
}

int WebRequest::statusCode() const {
    return ResultOf(*this, *m_transfer).statusCode;
}

const std::string& WebRequest::text() const {
    return ResultOf(*this, *m_transfer).body;
}

const std::string& WebRequest::md5() const {
    return ResultOf(*this, *m_transfer).md5;
}

void WebRequest::Describe(TypeBuilder<WebRequest>& type) {
    type.Base<AsyncOperation>();
    // The defaults belong to the last parameters: the time-out here, the content type and the
    // time-out for Post.
    type.StaticMethod("Get", &WebRequest::Get).Defaults(0);
    type.StaticMethod("Post", &WebRequest::Post).Defaults("application/json", 0);
    type.Method("Abort", &WebRequest::Abort)
        .Property("error", &WebRequest::error)
        .Property("statusCode", &WebRequest::statusCode)
        .Property("text", &WebRequest::text);
}

}  // namespace Zarn::Platform
