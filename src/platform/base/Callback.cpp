/*
 * Holds the callback parts that need no signature, among them the empty call's error.
 */
#include "platform/base/Callback.h"

#include "platform/base/Errors.h"

namespace Zarn::Platform {

CallbackTarget::~CallbackTarget() = default;

void AnyCallback::ThrowEmpty() {
    throw NullReferenceError("The callback is not set.");
}

}  // namespace Zarn::Platform
