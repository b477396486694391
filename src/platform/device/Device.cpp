/*
 * Gathers facts about the machine from system calls, system files and the environment, and lays
 * out the app's folders. `Describe` fills the shared static `facts` and arranges for them and the
 * folder names to be reset at shutdown. `UseStorage` sets the folder names separately, from a root
 * that the caller picks. The reflected getters read the statics at each call, so they show later
 * changes too.
 */
#include "platform/device/Device.h"

#include <cstdlib>
#include <fstream>
#include <thread>

#include <sys/utsname.h>
#include <unistd.h>

#include "platform/base/Files.h"
#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {
namespace {

/// What follows `label` and its colon on the first line of a system file that starts with it.
std::string SystemValue(const char* file, std::string_view label, std::string fallback) {
    // A file that cannot be opened yields no lines, so it ends in the fallback like a missing
    // label does.
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);) {
        if (!line.starts_with(label)) continue;
        // An empty label matches the first line and takes it whole. With the label "model name",
        // the line "model name : X1" gives "X1". The outer string copies the trimmed view before
        // the temporary behind it is gone.
        return std::string(Strings::Trim(label.empty() ? line : line.substr(line.find(':') + 1)));
    }
    return fallback;
}

// The variables are tried in the order of precedence that POSIX gives them, and one that is set
// but empty counts as unset.
std::string_view LocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "en";
}

}  // namespace

SystemLanguage DeviceFacts::LanguageOf(std::string_view locale) {
    if (locale.starts_with("en")) return SystemLanguage::English;
    if (!locale.starts_with("zh")) return SystemLanguage::Other;
    // Script and region marks are tested together, Simplified first, so "zh_Hans_HK" is Simplified
    // in spite of its region. "zh_TW.UTF-8" matches nothing here and is settled by the next list,
    // while a bare "zh" passes both.
    for (const std::string_view mark : {"Hans", "CN", "SG"}) {
        if (Strings::Contains(locale, mark)) return SystemLanguage::ChineseSimplified;
    }
    for (const std::string_view mark : {"Hant", "TW", "HK", "MO"}) {
        if (Strings::Contains(locale, mark)) return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

DeviceFacts DeviceFacts::OfThisMachine() {
    utsname system{};
    uname(&system);

    DeviceFacts facts;
    facts.language = LanguageOf(LocaleName());
    // A digest, because the machine's own identifier is not for servers to see.
    facts.uniqueIdentifier = Md5::Of("zarn:" + SystemValue("/etc/machine-id", "", system.nodename));
    facts.model = SystemValue("/sys/class/dmi/id/product_name", "", system.machine);
    facts.name = system.nodename;
    facts.operatingSystem = std::string(system.sysname) + " " + system.release;
    // Pages times page size gives bytes, and the shift divides by 1048576: 2097152 pages of 4096
    // bytes make 8192.
    facts.memoryMegabytes = static_cast<int>((sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE)) >> 20);
    facts.processorType = SystemValue("/proc/cpuinfo", "model name", system.machine);
    // The standard library gives 0 when it cannot tell the count.
    facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    return facts;
}

void Device::UseStorage(const std::filesystem::path& root) {
    // Made absolute so that a later change of the working directory does not move the storage.
    const std::filesystem::path base = std::filesystem::absolute(root).lexically_normal();
    writableFolder = base / "files";
    cacheFolder = base / "cache";
    dataFolder = writableFolder;
    preferencesFile = base / "preferences.json";
    Files::CreateFolder(writableFolder);
    Files::CreateFolder(cacheFolder);
}

void Device::Describe(TypeBuilder<Device>& type) {
    // Overwrites whatever `facts` held, so values set by hand must come after this.
    facts = DeviceFacts::OfThisMachine();
    ResetAtShutdown(facts, writableFolder, cacheFolder, dataFolder, preferencesFile);

    type.StaticProperty("platform", [] { return facts.platform; })
        .StaticProperty("isMobile", [] { return facts.isMobile; })
        .StaticProperty("language", [] { return facts.language; })
        .StaticProperty("uniqueIdentifier", [] { return facts.uniqueIdentifier; })
        .StaticProperty("model", [] { return facts.model; })
        .StaticProperty("operatingSystem", [] { return facts.operatingSystem; })
        .StaticProperty("memoryMegabytes", [] { return facts.memoryMegabytes; })
        .StaticProperty("writableFolder", [] { return writableFolder; })
        .StaticProperty("cacheFolder", [] { return cacheFolder; });
}

}  // namespace Zarn::Platform
