#pragma once

// What nearly every file of the shell uses. The shell names the platform layer's types without their namespace.

#include "platform/base/Callback.h"
#include "platform/base/Errors.h"
#include "platform/reflect/Type.h"

namespace Zarn {

using namespace Platform;

}
