#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/loop/AsyncOperation.h"

namespace Zarn::Platform {

class Transfer;

/// What to ask for. Times are seconds on `Clock`, and 0 is no limit.
struct WebOrder {
    /// http, https, or a local address (see `LocalPathOf`). Anything else, a bare path too, fails and sends nothing.
    std::string url;
    std::optional<std::string> body;   ///< Makes it a POST.
    std::vector<std::string> headers;  ///< Each as "Name: value".
    double timeout = 0;                ///< For the whole request.
    double stallTimeout = 0;           ///< For the time without a received byte.
    /// Streams the reply into this file instead of memory. After a success it is on the disk, after a failure gone.
    std::filesystem::path saveTo;
    /// A reply that is announced or found to be longer fails at once; 0 is no bound for a file, 256 MiB in memory.
    std::size_t maxBytes = 0;
};

/// A request under way on the web thread. It fails on a status other than 2xx, a cut body and a failed write.
/// Dropping it does not cancel it. Main thread only.
///
///     const auto request = WebRequest::Get(url, 5);
///     co_await request;
///     if (request->error().empty()) Use(request->text());
class WebRequest : public AsyncOperation {
public:
    static std::shared_ptr<WebRequest> Send(WebOrder order);
    static std::shared_ptr<WebRequest> Get(std::string url, double timeout = 0);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, const std::string& contentType,
                                            double timeout = 0);
    /// A relative path as part of an address: everything but letters, digits, "-._~" and "/" is percent-encoded.
    static std::string EscapePath(std::string_view path);

    explicit WebRequest(std::shared_ptr<Transfer> transfer) : m_transfer(std::move(transfer)) {}

    /// Blocks until the request is done.
    void Wait();
    /// Makes it fail soon, unless it has ended.
    void Abort();
    /// Of the download; 0 while its size is unknown.
    float progress() const override;

    // These are empty until the request is done. A request that failed keeps the status and the bytes that came.
    const std::string& error() const;
    int statusCode() const;
    /// The reply's bytes, unless they went to a file.
    const std::string& text() const;
    /// The digest of the reply's bytes, in memory or in the file.
    const std::string& md5() const;

    static void Describe(TypeBuilder<WebRequest>& type);

private:
    friend class WebClient;

    std::shared_ptr<Transfer> m_transfer;
};

}  // namespace Zarn::Platform
