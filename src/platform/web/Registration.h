/*
 * Declares the one call that registers the web types for reflection.
 */
#pragma once

namespace Zarn::Platform {

void RegisterWebTypes();

}
