/*
 * Registers the web request type with the reflection layer under its script-visible name.
 */
#include "platform/web/Registration.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/web/http/WebRequest.h"

namespace Zarn::Platform {

void RegisterWebTypes() {
    Register<WebRequest>("WebRequest");
}

}  // namespace Zarn::Platform
