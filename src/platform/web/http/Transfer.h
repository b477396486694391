#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Files.h"
#include "platform/base/crypto/Md5.h"
#include "platform/web/http/WebRequest.h"

struct curl_slist;

namespace Zarn::Platform {

/// The web thread's side of one request. Other threads may use only the members that say so.
class Transfer {
public:
    struct Result {
        std::string error;
        int statusCode = 0;
        std::string body;
        std::string md5;
    };

    explicit Transfer(WebOrder order);

    /// Gives the library's handle, for the caller to drive; or null when the transfer has ended already, as a local
    /// read and a bad address do.
    void* Begin();
    /// Why it should be given up now, or the empty text.
    std::string ReasonToGiveUp() const;
    /// With the library's result code.
    void End(int code);
    void Fail(std::string reason);

    // Any thread.
    void Abort() { m_isAborted = true; }
    float progress() const { return m_progress; }
    bool hasEnded() const { return m_hasEnded; }
    void WaitForEnd() const { m_hasEnded.wait(false); }
    /// Once it has ended.
    const Result& result() const { return m_result; }

private:
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);
    void SetOptions();
    void ReadLocalFile();
    std::size_t MaxBytes() const;
    std::string TooLarge() const;
    void Receive(std::string_view bytes);
    void Conclude();

    WebOrder m_order;
    Result m_result;
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> m_headers;
    std::unique_ptr<void, void (*)(void*)> m_handle;
    std::optional<FileStream> m_file;
    Md5 m_digest;
    std::size_t m_received = 0;
    double m_sentAt;
    double m_lastReceivedAt;
    std::atomic<float> m_progress{0};
    std::atomic<bool> m_isAborted{false};
    std::atomic<bool> m_hasEnded{false};
};

}  // namespace Zarn::Platform
