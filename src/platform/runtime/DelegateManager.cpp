/*
 * Admits script functions as callbacks by the text of their signature, and wraps them once that is
 * found in the set.
 */
#include "platform/runtime/DelegateManager.h"

#include "platform/base/text/Format.h"

namespace Zarn::Platform {

void DelegateManager::RegisterFunctionDelegate(std::string_view parameters, std::string_view result) {
    // "Int32" with "String" is stored as "Callback(Int32) -> String", and without a result as
    // "Callback(Int32)". `CanConvert` compares whole strings, so spacing and type names must match
    // the signature's own text.
    m_callbackNames.insert(Format("Callback({0}){1}{2}", parameters, result.empty() ? "" : " -> ", result));
}

bool DelegateManager::CanConvert(const Type& callback) const {
    return m_callbackNames.contains("Callback" + callback.shape().signature.ToString());
}

Value DelegateManager::Convert(std::shared_ptr<const Function> function, const Type& callback) const {
    if (!CanConvert(callback)) {
        throw InvalidCastError(
            Format("A script function cannot become a callback {0}: no delegate is registered for it.",
                   callback.shape().signature.ToString()));
    }
    return callback.shape().wrap(std::move(function));
}

}  // namespace Zarn::Platform
