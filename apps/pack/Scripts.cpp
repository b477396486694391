/*
 * Compiles what lies below scripts/ into one signed module and hands it to the source as a bundle,
 * so that the later packing steps treat it like the others.
 */
#include "pack/Scripts.h"

#include "platform/base/Files.h"
#include "platform/runtime/ScriptError.h"
#include "platform/runtime/ScriptModule.h"
#include "script/HotScriptMgr.h"

namespace Zarn::Pack {

namespace fs = std::filesystem;

std::size_t AddScriptModule(GameSource& source, const std::string& privateKey) {
    const fs::path folder = source.folder / "scripts";
    if (!fs::is_directory(folder)) return 0;

    ScriptModule::Files sources;
    // The keys are relative to scripts/, so they do not depend on where the source folder lies.
    for (const fs::path& file : FilesBelow(folder)) sources[file.lexically_relative(folder)] = Files::Read(file);
    try {
        const std::string& name = HotScriptMgr::DLL_ABNAME;
        source.AddToBundle(name, {folder / (name + ".bytes"), ScriptModule::Compile(sources).Sign(privateKey)});
    } catch (const ModuleError& error) {
        throw SourceError((folder / "").string() + error.what());
    }
    return sources.size();
}

}  // namespace Zarn::Pack
