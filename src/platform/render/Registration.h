/*
 * Declares the single entry point that registers the rendering types.
 */
#pragma once

namespace Zarn::Platform {

void RegisterRenderTypes();

}
