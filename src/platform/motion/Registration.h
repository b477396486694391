/*
 * Declares the call that registers the motion types for reflection.
 */
#pragma once

namespace Zarn::Platform {

void RegisterMotionTypes();

}
