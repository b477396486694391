/*
 * Declares the call that registers asset types and file suffixes.
 */
#pragma once

namespace Zarn::Platform {

void RegisterAssetTypes();

}
