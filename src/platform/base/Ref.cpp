/*
 * Raises the error for a `Ref` used while empty or after its object ended.
 */
#include "platform/base/Ref.h"

#include "platform/base/Errors.h"

namespace Zarn::Platform {

void ThrowStaleRef(bool wasSet) {
    throw NullReferenceError(wasSet ? "The object has been destroyed." : "The reference is not set to an object.");
}

}  // namespace Zarn::Platform
