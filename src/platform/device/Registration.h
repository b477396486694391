/*
 * Declares the one call that registers the device layer's types.
 */
#pragma once

namespace Zarn::Platform {

void RegisterDeviceTypes();

}
