/*
 * Registers the reflected types of the device layer under the names given here, and leaves the
 * display types to their own function.
 */
#include "platform/device/Registration.h"

#include "platform/device/Device.h"
#include "platform/device/Package.h"
#include "platform/device/Preferences.h"
#include "platform/device/audio/AudioSource.h"
#include "platform/device/display/Display.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void RegisterDeviceTypes() {
    // An enumerator added to the enum needs an entry here as well, since the list is written by
    // hand. `PlatformKind` and `SystemLanguage` are the types of two of the properties that
    // `Device` reflects.
    RegisterEnum<PlatformKind>(
        "PlatformKind",
        {{"Android", PlatformKind::Android}, {"IPhone", PlatformKind::IPhone}, {"Desktop", PlatformKind::Desktop}});
    RegisterEnum<SystemLanguage>("SystemLanguage", {{"Other", SystemLanguage::Other},
                                                    {"English", SystemLanguage::English},
                                                    {"Chinese", SystemLanguage::Chinese},
                                                    {"ChineseSimplified", SystemLanguage::ChineseSimplified},
                                                    {"ChineseTraditional", SystemLanguage::ChineseTraditional}});
    Register<Device>("Device");
    Register<Package>("Package");
    Register<Preferences>("Preferences");
    // The `clip` property of `AudioSource` refers to this type.
    Register<AudioClip>("AudioClip");
    Register<AudioSource>("AudioSource");
    RegisterDisplayTypes();
}

}  // namespace Zarn::Platform
