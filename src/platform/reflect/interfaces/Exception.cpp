/*
 * Walks the chain of causes, writes an exception's fields into a boxed map, and lists the members
 * that script code sees.
 */
#include "platform/reflect/interfaces/Exception.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Views.h"

namespace Zarn::Platform {

// When B caused A and C caused B, A gives C, while C gives null rather than itself.
std::shared_ptr<Exception> Exception::GetBaseException() const {
    std::shared_ptr<Exception> cause = m_inner;
    while (cause && cause->m_inner) cause = cause->m_inner;
    return cause;
}

void Exception::GetObjectData(const Value& info, const Value&) const {
    const MapView fields(info);
    // `Message` is virtual, so the text of an override is what gets stored.
    fields.Set("Message", Message());
    fields.Set("HResult", HResult());
}

void Exception::Describe(TypeBuilder<Exception>& type) {
    type.Constructor<std::string, std::shared_ptr<Exception>>().Defaults(nullptr);
    // `StackTrace` is bound to the virtual `ReportedStackTrace`, so a derived class can replace
    // what scripts read.
    type.Threads(ThreadUse::WhileUnshared)
        .Property("Message", &Exception::Message)
        .Property("StackTrace", &Exception::ReportedStackTrace)
        .Property("InnerException", &Exception::InnerException)
        .Property("HResult", &Exception::HResult, &Exception::set_HResult)
        .Property("HelpLink", &Exception::HelpLink, &Exception::set_HelpLink)
        .Method("GetBaseException", &Exception::GetBaseException)
        .Method("ToString", &Exception::ToString);
}

}  // namespace Zarn::Platform
