#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/reflect/interfaces/Collections.h"

namespace Zarn::Platform {

/// An error that is also an object: it can be kept and passed on before it is raised, and script classes may derive
/// from it. It is caught like any other `Error`.
class Exception : public Error {
public:
    using Text = std::optional<std::string>;

    Exception() = default;
    explicit Exception(std::string message, std::shared_ptr<Exception> inner = nullptr)
        : Error(std::move(message)), m_inner(std::move(inner)) {}

    std::string TypeName() const override { return "Exception"; }

    virtual Text Message() const { return what(); }
    /// Where it says that it comes from. `StackTrace` is where it was in fact raised.
    virtual Text ReportedStackTrace() const { return StackTrace(); }
    virtual Text Source() const { return std::nullopt; }
    virtual std::shared_ptr<IDictionary> Data() const { return nullptr; }
    virtual Text HelpLink() const { return m_helpLink; }
    virtual void set_HelpLink(const Text& link) { m_helpLink = link; }
    /// The innermost cause; none when it has no cause.
    virtual std::shared_ptr<Exception> GetBaseException() const;
    /// Writes the exception's state into `info`, a boxed map from names to values.
    virtual void GetObjectData(const Value& info, const Value& context) const;
    virtual Text ToString() const { return ErrorText(*this); }

    std::shared_ptr<Exception> InnerException() const { return m_inner; }
    int HResult() const { return m_resultCode; }
    void set_HResult(int code) { m_resultCode = code; }
    /// The method that raised it; the host does not record one.
    Value TargetSite() const { return {}; }
    const Type* GetType() const { return &TypeOf<Exception>(); }

    /// A copy that can be thrown, of the same class as this object.
    virtual std::exception_ptr ToThrowable() const { return std::make_exception_ptr(*this); }

    static void Describe(TypeBuilder<Exception>& type);

private:
    std::shared_ptr<Exception> m_inner;
    Text m_helpLink;
    int m_resultCode = 0;
};

}  // namespace Zarn::Platform
