/*
 * Keeps an error's stack trace, either as text or as a function that writes it later, and turns
 * exceptions into text for a log. The first trace noted wins, whichever form it has. Exceptions
 * that are not an `Error` go by their class name and have no trace.
 */
#include "platform/base/Errors.h"

#include <mutex>

#include "platform/base/Symbols.h"
#include "platform/base/text/Format.h"

namespace Zarn::Platform {

/// A text that is made once, by whichever thread first reads it.
class Error::LaterText {
public:
    explicit LaterText(std::function<std::string()> write) : m_write(std::move(write)) {}

    const std::string& text() const {
        // Readers on several threads share one writing. If `m_write` throws, the next reader tries
        // again.
        std::call_once(m_once, [this] { m_text = m_write(); });
        return m_text;
    }

private:
    std::function<std::string()> m_write;
    mutable std::once_flag m_once;
    mutable std::string m_text;
};

std::string Error::StackTrace() const {
    return m_laterStackTrace ? m_laterStackTrace->text() : m_stackTrace;
}

void Error::NoteStackTrace(std::string stackTrace) {
    if (!HasStackTrace()) m_stackTrace = std::move(stackTrace);
}

void Error::NoteStackTrace(std::function<std::string()> write) {
    if (!HasStackTrace()) m_laterStackTrace = std::make_shared<const LaterText>(std::move(write));
}

std::string ErrorHeadline(const std::exception& error) {
    const auto* typed = dynamic_cast<const Error*>(&error);
    return (typed ? typed->TypeName() : ClassName(typeid(error))) + ": " + error.what();
}

std::string ErrorText(const std::exception& error) {
    const auto* typed = dynamic_cast<const Error*>(&error);
    const std::string stack = typed ? typed->StackTrace() : std::string();
    return stack.empty() ? ErrorHeadline(error) : ErrorHeadline(error) + "\n" + stack;
}

std::size_t CheckIndex(long long index, std::size_t count) {
    // The sign is tested first, as -1 would become a huge `std::size_t`. With a count of 3, index
    // 2 passes and 3 throws; with 0 every index throws.
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw OutOfRangeError(Format("Index {0} is outside a range of {1}.", index, count));
    }
    return static_cast<std::size_t>(index);
}

}  // namespace Zarn::Platform
