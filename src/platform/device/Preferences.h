#pragma once

#include <string>

#include "platform/reflect/Type.h"

namespace Zarn::Platform {

/// Small values that outlast the run, in `Device::preferencesFile`. A value read as another kind than it was stored
/// gives the fallback. Changes reach the disk at the start of the next frame and when the engine ends, by atomic
/// replace. Main thread only.
class Preferences {
public:
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    /// Writes the changes now. A failure is logged.
    static void Save();

    static void Describe(TypeBuilder<Preferences>& type);
};

}  // namespace Zarn::Platform
