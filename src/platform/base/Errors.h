#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Zarn::Platform {

/// The general error, and the base of every typed one. A mistake in a script, in content or in a server's bytes
/// becomes one of these, and is logged where callbacks are dispatched (see `Guarded`).
class Error : public std::exception {
public:
    explicit Error(std::string message = {}) : m_message(std::move(message)) {}

    const char* what() const noexcept override { return m_message.c_str(); }
    virtual std::string TypeName() const { return "Error"; }
    /// Where it was raised, for errors that know: those of script code do.
    virtual std::string StackTrace() const;
    bool HasStackTrace() const { return !m_stackTrace.empty() || m_laterStackTrace; }
    /// Keeps the first one noted, which is the deepest.
    void NoteStackTrace(std::string stackTrace);
    /// The same for a trace that is not empty, whose text `write` makes when it is first read, on the thread that reads
    /// it. Copies of the error share it.
    void NoteStackTrace(std::function<std::string()> write);

protected:
    void set_what(std::string message) { m_message = std::move(message); }

private:
    class LaterText;

    std::string m_message;
    std::string m_stackTrace;
    std::shared_ptr<const LaterText> m_laterStackTrace;
};

#define ZARN_DECLARE_ERROR(Name, Base)          \
    class Name : public Base {                  \
    public:                                     \
        using Base::Base;                       \
        std::string TypeName() const override { \
            return #Name;                       \
        }                                       \
    }

ZARN_DECLARE_ERROR(NullReferenceError, Error);
ZARN_DECLARE_ERROR(InvalidCastError, Error);
ZARN_DECLARE_ERROR(InvalidOperationError, Error);
ZARN_DECLARE_ERROR(KeyNotFoundError, Error);
ZARN_DECLARE_ERROR(OverflowError, Error);
ZARN_DECLARE_ERROR(IoError, Error);
ZARN_DECLARE_ERROR(FormatError, Error);
ZARN_DECLARE_ERROR(ArgumentError, Error);
ZARN_DECLARE_ERROR(ArgumentNullError, ArgumentError);
ZARN_DECLARE_ERROR(OutOfRangeError, ArgumentError);

/// An error's full text: its type, its message and, when it has one, its stack trace.
std::string ErrorText(const std::exception& error);
/// Its type and its message.
std::string ErrorHeadline(const std::exception& error);

/// Gives `index` back as a position, or raises `OutOfRangeError` unless it lies in [0, count).
std::size_t CheckIndex(long long index, std::size_t count);

}  // namespace Zarn::Platform
