#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/reflect/Value.h"

namespace Zarn::Platform {

/// Turns script functions into callbacks, for the signatures that it was told of. One without arguments or result
/// needs no registration.
///
/// Types go by their names in the registry, so a table of signatures needs none of their headers: the parameters are
/// written as "Int32, List<String>".
class DelegateManager {
public:
    void RegisterMethodDelegate(std::string_view parameters) { RegisterFunctionDelegate(parameters, {}); }
    void RegisterFunctionDelegate(std::string_view parameters, std::string_view result);
    /// For a kind of callback that a package declares. They are all `Callback`s, so this admits its signature.
    void RegisterConverter(std::string_view parameters, std::string_view result) {
        RegisterFunctionDelegate(parameters, result);
    }

    bool CanConvert(const Type& callback) const;
    /// Raises `InvalidCastError`, naming the signature, when that was never registered.
    Value Convert(std::shared_ptr<const Function> function, const Type& callback) const;

private:
    std::set<std::string> m_callbackNames{"Callback()"};
};

}  // namespace Zarn::Platform
