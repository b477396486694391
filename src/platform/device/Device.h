#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/reflect/Type.h"

namespace Zarn::Platform {

enum class PlatformKind { Android, IPhone, Desktop };
enum class SystemLanguage { Other, English, Chinese, ChineseSimplified, ChineseTraditional };
/// The numbers are those of the usage statistics.
enum class DeviceType { Undetermined, Handheld, Console, Desktop };

struct DeviceFacts {
    /// Whose conventions the app follows. On a desktop the player stands in for the phone.
    PlatformKind platform = PlatformKind::Android;
    /// Whether the pointer is a finger.
    bool isMobile = false;
    SystemLanguage language = SystemLanguage::English;

    std::string uniqueIdentifier;
    std::string model;
    std::string name;
    DeviceType type = DeviceType::Desktop;
    std::string operatingSystem;
    int memoryMegabytes = 0;
    std::string processorType;
    int processorCount = 0;

    // The renderer fills these in when it starts.
    std::string graphicsName;
    int graphicsType = 11;  ///< 8 OpenGL ES 2, 11 OpenGL ES 3, 21 Vulkan.
    /// Only a driver that tells it through an extension gives it; OpenGL ES itself cannot, so it is mostly 0.
    int graphicsMegabytes = 0;

    static DeviceFacts OfThisMachine();
    /// The language of a locale name such as "zh_TW.UTF-8".
    static SystemLanguage LanguageOf(std::string_view locale);
};

/// The device that the app runs on, and the app's folders there. Tests may set all of it; it is forgotten when the
/// engine ends. Main thread only.
class Device {
public:
    static inline DeviceFacts facts;

    // Absolute, without a separator at the end.
    static inline std::string writableFolder;
    static inline std::string cacheFolder;
    static inline std::string dataFolder;
    /// Without one the preferences last only as long as the engine.
    static inline std::string preferencesFile;

    /// Makes `root` the device's storage, and creates the folders in it: "files" is the writable one and "cache" the
    /// temporary one. The preferences lie beside them, where no download can reach.
    static void UseStorage(const std::filesystem::path& root);

    static void Describe(TypeBuilder<Device>& type);
};

}  // namespace Zarn::Platform
