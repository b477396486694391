/*
 * Carries out one web order on the web thread, either through a curl handle that the caller drives
 * or by reading a local file at once. Both ways pass their bytes through Receive, which enforces
 * the size limit, stores them in memory or in a file and feeds the digest. Each transfer finishes
 * in Conclude, reached directly on success or through Fail, which publishes the result to waiting
 * threads. After that the result no longer changes.
 */
#include "platform/web/http/Transfer.h"

#include <array>
#include <limits>

#include <curl/curl.h>

#include "platform/base/Errors.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/base/time/Clock.h"
#include "platform/device/Package.h"

namespace Zarn::Platform {
namespace {

constexpr std::size_t kMaxBytesInMemory = 256 << 20;
constexpr long kReceiveBufferBytes = 256 << 10;
constexpr long kMaxRedirects = 10;

bool IsWebAddress(std::string_view url) {
    const std::string lowered = Strings::ToLower(url);
    return lowered.starts_with("http://") || lowered.starts_with("https://");
}

bool IsLoopback(std::string_view url) {
    const std::string_view rest = url.substr(url.find("://") + 3);
    const std::string_view host = rest.substr(0, rest.find_first_of(":/"));
    return host == "127.0.0.1" || host == "localhost";
}

}  // namespace

// The clock for both time limits starts here and not in Begin, so time spent waiting for the web
// thread counts as well.
Transfer::Transfer(WebOrder order)
    : m_order(std::move(order)),
      m_headers(nullptr, &curl_slist_free_all),
      m_handle(nullptr, &curl_easy_cleanup),
      m_sentAt(Clock::Now()),
      m_lastReceivedAt(m_sentAt) {}

// Exceptions become a failed result instead of leaving the function, so a thread in WaitForEnd is
// woken even when the order cannot be started.
void* Transfer::Begin() {
    try {
        if (!IsWebAddress(m_order.url) && !IsLocalAddress(m_order.url)) throw ArgumentError("Not a web address");
        if (!m_order.saveTo.empty()) {
            if (m_order.saveTo.has_parent_path()) Files::CreateFolder(m_order.saveTo.parent_path());
            m_file.emplace(m_order.saveTo, FileStream::Mode::Write);
        }
        if (IsWebAddress(m_order.url)) {
            SetOptions();
            return m_handle.get();
        }
        ReadLocalFile();
        Conclude();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    return nullptr;
}

void Transfer::SetOptions() {
    m_handle.reset(curl_easy_init());
    if (!m_handle) throw IoError("The request could not be started");
    CURL* handle = m_handle.get();
    curl_easy_setopt(handle, CURLOPT_URL, m_order.url.c_str());
    // Keeps curl from using signals, which suit no program with several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A redirect can lead only to another web address, not to a protocol that the order itself
    // could not have named.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    // This stops a reply whose announced length is too large; Receive catches those that announce
    // none.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxBytes()));
    // A proxy that the environment names cannot reach this machine.
    if (IsLoopback(m_order.url)) curl_easy_setopt(handle, CURLOPT_PROXY, "");

    for (const std::string& header : m_order.headers) {
        // A line break would end this header and begin another one.
        if (header.find_first_of("\r\n") != header.npos) throw ArgumentError("A header holds a line break");
        // Appending returns the head of the list. The old pointer is released first, so that reset
        // does not free a list that is still in use.
        m_headers.reset(curl_slist_append(m_headers.release(), header.c_str()));
    }
    // curl keeps the pointer and makes no copy. The list is declared before the handle and is
    // therefore destroyed after it.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, m_headers.get());
    if (m_order.body) {
        // The explicit size lets the body contain zero bytes. The body is not copied either, so
        // m_order must stay unchanged until the transfer ends.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_order.body->size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, m_order.body->data());
    }
}

void Transfer::ReadLocalFile() {
    FileStream file(LocalPathOf(m_order.url), FileStream::Mode::Read);
    std::array<char, 64 * 1024> block;
    while (const std::size_t count = file.Read(block)) Receive({block.data(), count});
    // Local reads have no HTTP status; 200 makes them look like any other success.
    m_result.statusCode = 200;
}

// curl calls this for each piece received; its unnamed size parameter is always 1. No exception
// may pass through the C library, so the text is kept in the result and 0 is returned, which
// differs from the count and makes curl stop.
std::size_t Transfer::OnData(char* data, std::size_t, std::size_t count, void* self) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    try {
        transfer.Receive({data, count});
    } catch (const std::exception& error) {
        transfer.m_result.error = error.what();
        return 0;
    }
    curl_off_t expected = 0;
    curl_easy_getinfo(transfer.m_handle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    // With 50 of 200 bytes this gives 0.25. An unknown length arrives as -1 and leaves the
    // progress at 0.
    if (expected > 0) transfer.m_progress = static_cast<float>(transfer.m_received) / static_cast<float>(expected);
    return count;
}

std::size_t Transfer::MaxBytes() const {
    if (m_order.maxBytes > 0) return m_order.maxBytes;
    return m_order.saveTo.empty() ? kMaxBytesInMemory : std::numeric_limits<curl_off_t>::max();
}

std::string Transfer::TooLarge() const {
    return Format("The reply is larger than {0} bytes", MaxBytes());
}

void Transfer::Receive(std::string_view bytes) {
    m_received += bytes.size();
    // Tested before storing, so the piece that exceeds the limit reaches neither the file nor
    // memory.
    if (m_received > MaxBytes()) throw IoError(TooLarge());
    if (m_file)
        m_file->Write(bytes);
    else
        m_result.body += bytes;
    m_digest.Add(bytes);
    m_lastReceivedAt = Clock::Now();
}

std::string Transfer::ReasonToGiveUp() const {
    const double now = Clock::Now();
    if (m_isAborted) return "Request aborted";
    if (m_order.timeout > 0 && now - m_sentAt >= m_order.timeout) return "Request timed out";
    if (m_order.stallTimeout > 0 && now - m_lastReceivedAt >= m_order.stallTimeout) return "Request stalled";
    return {};
}

// The order of the tests picks the most telling reason: an error kept by OnData comes before
// curl's general write error, and that before the status. Division by 100 accepts 204 and refuses
// 304. The status is stored first, so a failed request still shows it.
void Transfer::End(int code) {
    long status = 0;
    curl_easy_getinfo(m_handle.get(), CURLINFO_RESPONSE_CODE, &status);
    m_result.statusCode = static_cast<int>(status);
    if (!m_result.error.empty()) return Fail(m_result.error);
    if (code == CURLE_FILESIZE_EXCEEDED) return Fail(TooLarge());
    if (code != CURLE_OK) return Fail(curl_easy_strerror(static_cast<CURLcode>(code)));
    if (status / 100 != 2) return Fail(Format("HTTP status {0}", status));
    try {
        Conclude();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

void Transfer::Fail(std::string reason) {
    m_result.error = reason + " (" + m_order.url + ")";
    // When a request is given up, End has not run, so a status that has already arrived is fetched
    // here, before Conclude frees the handle.
    if (m_handle && m_result.statusCode == 0) {
        long status = 0;
        curl_easy_getinfo(m_handle.get(), CURLINFO_RESPONSE_CODE, &status);
        m_result.statusCode = static_cast<int>(status);
    }
    if (m_file) {
        // The file is closed before it is removed. With m_file empty, Conclude then skips the
        // sync, so it cannot fail there a second time.
        m_file.reset();
        std::error_code ignored;
        std::filesystem::remove(m_order.saveTo, ignored);
    }
    Conclude();
}

void Transfer::Conclude() {
    if (m_file) {
        // If this throws, m_file is still set and the digest unfinished, so Fail can delete the
        // file and conclude again.
        m_file->Sync();
        m_file.reset();
    }
    m_result.md5 = m_digest.Finish();
    // The handle must have left curl's multi handle by now; WebClient sees to that by calling
    // Release before End or Fail.
    m_handle.reset();
    // Set last: other threads read the result without a lock as soon as they see this flag.
    m_hasEnded = true;
    m_hasEnded.notify_all();
}

}  // namespace Zarn::Platform
