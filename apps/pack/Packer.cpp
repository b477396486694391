/*
 * Turns a game source held in memory into a finished package on disk. Build fills the source, adds
 * the script module to its bundles, and only then lets the helpers turn resources, bundles and
 * tables into maps from file name to bytes. PackContent lists the digests of the content files and
 * signs what it lists. The package reaches the disk only once the whole map exists: Publish writes
 * it beside the target and swaps it in by renaming.
 */
#include "pack/Packer.h"

#include <ctime>

#include "content/ABEncryption.h"
#include "content/ContentFiles.h"
#include "content/update/UpdateLists.h"
#include "pack/AssetChecker.h"
#include "pack/GameSource.h"
#include "pack/Scripts.h"
#include "platform/assets/bundles/Archive.h"
#include "platform/base/Files.h"
#include "platform/base/crypto/Ed25519.h"
#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Format.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Pack {
namespace {

namespace fs = std::filesystem;

/// Bytes by file name.
using FileSet = std::map<std::string, std::string>;

// Entries go by file name with its extension, without folders; the asset names that key the set
// are not used here.
FileSet ContentsOf(const AssetSet& assets) {
    FileSet files;
    for (const auto& [name, asset] : assets) files[asset.file.filename()] = asset.bytes;
    return files;
}

// The archive starts behind a prefix whose filler length is computed from the name, so a reader
// needs the same name to find it. Only the prefix is scrambled; the archive follows as it is.
std::string AtOffset(const std::string& name, const FileSet& files) {
    const std::string filler(ABEncryption::GetABEncryptionOffSet(name), '\0');
    return ABEncryption::Scramble(filler) + Archive::Pack(files);
}

std::string PackResources(const GameSource& source) {
    std::string list;
    for (const auto& [name, asset] : source.resources) {
        // A file resources/ui/Icon.png with the asset name Icon has the relative parent ui and
        // gives ui/Icon. One directly in resources/ has the relative parent "." and gives ./Icon,
        // which lexically_normal reduces to Icon.
        const fs::path path = asset.file.parent_path().lexically_relative(source.folder / "resources") / name;
        // The reader stops with an error at an empty line, so the last one has no line break.
        list += (list.empty() ? "" : "\n") + name + "\t" + path.lexically_normal().string();
    }
    FileSet files = ContentsOf(source.resources);
    files[std::string(ContentFiles::kResourceList) + ".txt"] = list;
    return Archive::Pack(files);
}

FileSet PackBundles(const GameSource& source) {
    using namespace ContentFiles;
    FileSet files;
    std::string assetMap;
    for (const auto& [bundle, assets] : source.bundles) {
        files[bundle] = AtOffset(bundle, ContentsOf(assets));
        for (const auto& [name, asset] : assets) assetMap += name + "\t" + bundle + "\n";
    }
    // The asset map is stored behind an offset like the bundles, while the manifest below is a
    // plain archive from its first byte.
    files[kAssetMap] = AtOffset(kAssetMap, {{std::string(kAssetMap) + ".txt", assetMap}});
    files[kManifest] = Archive::Pack({{std::string(kManifest) + ".json", AssetChecker(source).Manifest().Dump()}});
    return files;
}

FileSet PackTables(const GameSource& source) {
    FileSet files;
    for (const auto& [name, table] : source.tables)
        files[ContentFiles::ConfigFile(name)] = ABEncryption::Scramble(table.bytes);
    return files;
}

std::string ListDigests(const FileSet& files) {
    std::string list;
    for (const auto& [name, bytes] : files) list += name + "\t" + Md5::Of(bytes) + "\n";
    return list;
}

FileSet PackContent(const GameSource& source, const Order& order, std::int64_t version) {
    FileSet files = PackBundles(source);
    FileSet tables = PackTables(source);
    using namespace ContentFiles;
    // Both lists are made before the lists, the version file and the proof join the map, so they
    // hold digests of bundles and tables alone.
    const std::string assetList = ListDigests(files);
    const std::string configList = ListDigests(tables);
    // The version file alone switches a server to this release; apps of earlier builds read the proof's own file too.
    const std::string versions =
        ReleaseProof::SignedVersionFile(Format("{0}\n{0}\n{1}\n{2}\n", version, order.advise, order.force),
                                        Md5::Of(assetList), Md5::Of(configList), order.privateKey);
    files[kAssetList] = assetList;
    files[kConfigList] = configList;
    files.merge(tables);
    files[kVersions] = versions;
    // The proof covers the signed version file and both lists, so it has to be made after all
    // three are final.
    files[kReleaseProof] = ReleaseProof::Of(versions, assetList, configList).Signed(order.privateKey);
    return files;
}

/// Gives the folder that now holds the package.
fs::path Publish(const FileSet& files, const fs::path& given) {
    // Appending a name and taking the parent drops a trailing slash, so that pack and pack/ both
    // end in pack and the suffixes below name siblings of the folder, not entries in it.
    const fs::path out = fs::weakly_canonical(fs::absolute(given) / "x").parent_path();
    // Three states pass: nothing there, a folder with a settings file, and an empty folder. The
    // is_directory test is needed because is_empty also holds for a file of zero bytes.
    if (fs::exists(out) && !Files::Exists(out / Package::kSettingsFile) &&
        !(fs::is_directory(out) && fs::is_empty(out)))
        Refuse(out, "It exists and is not a package, so it is not replaced; give a new folder or a package as OUT.");
    if (const std::string problem = Files::WriteProblem(out / Package::kSettingsFile); !problem.empty())
        Refuse(out, "OUT cannot be made: " + problem + ".");

    // The draft lies beside the target because a rename cannot cross file systems.
    const fs::path draft = out.string() + ".packing";
    const fs::path old = out.string() + ".replaced";
    // Files left in the draft by a run that was cut short would otherwise end up in the new
    // package.
    fs::remove_all(draft);
    fs::remove_all(old);
    try {
        for (const auto& [name, bytes] : files) Files::Write(draft / name, bytes);
    } catch (const IoError&) {
        fs::remove_all(draft);
        throw;
    }
    // The earlier package is moved aside first, since a rename does not replace a folder that has
    // files in it.
    if (fs::exists(out)) Files::Rename(out, old);
    Files::Rename(draft, out);
    fs::remove_all(old);
    return out;
}

}  // namespace

std::string Packed::Summary() const {
    const auto counted = [](std::size_t count, const char* one) {
        return Format("{0} {1}{2}", count, one, count == 1 ? "" : "s");
    };
    return Format("Packed version {0} into {1}: {2}, {3} and {4}.", version, out.string(), counted(bundles, "bundle"),
                  counted(tables, "table"), counted(scriptFiles, "script file"));
}

Packed Build(const Order& order) {
    if (order.version && *order.version <= 0)
        throw ArgumentError("--version must be above 0, since a device updates only to a higher version than its own.");
    // Assets are checked by loading them.
    std::optional<Engine> engine;
    // An engine made here lives until Build returns, so it is still there when PackBundles has the
    // assets checked.
    if (!Engine::Exists()) engine.emplace();

    GameSource source(order.source);
    // Both keys must be set before ToJson writes the settings below. The public key is derived
    // from the signing key, so the two always match.
    source.settings.modulePublicKey = Ed25519::PublicKeyOf(order.privateKey);
    source.settings.cipherKey = order.cipherKey;
    Packed packed{.bundles = source.bundleFolderCount, .tables = source.tableFileCount};
    // This has to precede PackContent, which takes the bundle files, the asset map and the digests
    // from the source's bundles.
    packed.scriptFiles = AddScriptModule(source, order.privateKey);
    // With build code 3 and 10^11 versions per build, the Unix time 1,700,000,000 gives
    // 301,700,000,000, so a higher build code outranks a later time.
    packed.version =
        order.version.value_or(source.settings.buildCode * ContentFiles::kVersionsPerBuild + std::time(nullptr));

    FileSet files{{Package::kSettingsFile, source.settings.ToJson()}, {Package::kResourcesFile, PackResources(source)}};
    if (source.font) files[source.settings.font] = source.font->bytes;
    // The returned map lives as long as the loop, so its bytes can be moved instead of copied.
    for (auto& [name, bytes] : PackContent(source, order, packed.version))
        files[std::string(Package::kContentFolder) + "/" + name] = std::move(bytes);
    packed.out = Publish(files, order.out);
    return packed;
}

void GenerateKey(const fs::path& file) {
    if (fs::exists(file)) Refuse(file, "It exists already, and installed apps may depend on the key in it.");
    // A bare file name has no parent path, and then there is no folder to make.
    if (file.has_parent_path()) Files::CreateFolder(file.parent_path());
    Files::WriteSecret(file, Ed25519::GeneratePrivateKey() + "\n");
}

}  // namespace Zarn::Pack
