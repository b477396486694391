/*
 * Declares the call that registers the start-up module's types.
 */
#pragma once

namespace Zarn {

void RegisterStartupTypes();

}
