/*
 * Declares the single call that registers all content types listed in its source file.
 */
#pragma once

namespace Zarn {

void RegisterContentTypes();

}
