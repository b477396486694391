/*
 * Reads a game's source folder into memory and refuses it, with the file and the reason, at the
 * first mistake. The constructor takes app.json, the resources, the server addresses, the bundles
 * and the tables in that order, since some steps use what earlier ones stored. Files go through
 * Add, which keeps names unique within a set, and those of bundles first through AddToBundle,
 * which keeps them unique across all bundles.
 */
#include "pack/GameSource.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "content/ContentFiles.h"
#include "core/SeverData.h"
#include "core/tools/Tools.h"
#include "platform/assets/AssetKinds.h"
#include "platform/assets/SceneTemplate.h"
#include "platform/base/Files.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"

namespace Zarn::Pack {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEndpointSettings = "VersionConfig";

// The largest code for which (code + 1) * kVersionsPerBuild still fits in 64 bits.
constexpr std::int64_t kMaxBuildCode = std::numeric_limits<std::int64_t>::max() / ContentFiles::kVersionsPerBuild - 1;

/// http or https, a host, and nothing that is no part of an address.
bool IsWebAddress(std::string_view value) {
    // Lowered so that HTTP passes as well as http. The offset found in this copy is then used on
    // the original, so ToLower must keep each byte in its place.
    const std::string lowered = Strings::ToLower(value);
    const std::size_t schemeEnd = lowered.find("://");
    if (schemeEnd == lowered.npos ||
        (lowered.substr(0, schemeEnd) != "http" && lowered.substr(0, schemeEnd) != "https"))
        return false;
    const std::string_view rest = value.substr(schemeEnd + 3);
    // A "/", "?" or "#" straight after the scheme means that there is no host.
    const bool hasHost = !rest.empty() && rest.find_first_of("/?#") != 0;
    // As unsigned char, the bytes of non-ASCII UTF-8 text are 0x80 or more and pass; as signed
    // ones they would be negative and be refused like control characters.
    return hasHost && std::ranges::none_of(value, [](unsigned char byte) { return byte <= ' ' || byte == 0x7F; });
}

/// Names travel in lists of lines with TABs, and a bundle's in an address.
void CheckName(const fs::path& file, std::string_view name) {
    const bool hasControl = std::ranges::any_of(name, [](unsigned char byte) { return byte < ' ' || byte == '\\'; });
    if (hasControl) Refuse(file, "A name cannot hold a control character or a backslash.");
}

std::string NameOf(const fs::path& file) {
    return std::string(AssetKinds::NameOf(file.native()));
}

/// The form of a table. Its columns are checked only as the game reads them, since script code reads tables that the
/// shell does not know.
void CheckTable(const fs::path& file, const Json& table) {
    constexpr const char* kForm = "a table is {\"records\": [...]}, with a row in each element.";
    if (!table.IsObject()) Refuse(file, Format("Not an object; {0}", kForm));
    // An empty object passes, and the rows are not looked at; {"records": {}} is refused.
    for (const auto& [key, value] : table.members()) {
        if (key != "records") Refuse(file, Format("\"{0}\" is never read; {1}", key, kForm));
        if (!value.IsArray()) Refuse(file, Format("\"records\" is not an array; {0}", kForm));
    }
}

void Add(AssetSet& assets, SourceFile asset) {
    const std::string name = NameOf(asset.file);
    CheckName(asset.file, name);
    if (assets.contains(name))
        Refuse(asset.file, "Duplicate asset name \"" + name + "\"; the other is " + assets[name].file.string());
    assets[name] = std::move(asset);
}

/// A file of the source, or else one of the system's fonts by its file name, with or without the ending.
fs::path FindFont(const fs::path& sourceFolder, const std::string& name) {
    // The source wins over an installed font of the same name. An absolute name replaces
    // sourceFolder in the join, so a full path is found here too.
    if (Files::Exists(sourceFolder / name)) return sourceFolder / name;
    for (const char* fonts : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        // FilesBelow sorts, so of several matches the choice does not hang on the order of the
        // disk. The name "Title" finds Title.ttf by its stem.
        for (const fs::path& file : FilesBelow(fonts)) {
            if (file.filename() == name || file.stem() == name) return file;
        }
    }
    throw Error("The font \"" + name + "\" is neither in the source nor installed.");
}

}  // namespace

std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    // A missing folder counts as an empty one, so a source may do without bundles/ or tables/.
    if (!Files::FolderExists(folder)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // A folder whose name starts with a dot is passed over with all that it holds.
        if (entry.path().filename().string().starts_with('.')) continue;
        const std::vector<fs::path> inner = entry.is_directory() ? FilesBelow(entry) : std::vector{entry.path()};
        files.insert(files.end(), inner.begin(), inner.end());
    }
    // directory_iterator has no fixed order; sorting settles in which order files are read, and so
    // which of two duplicates is refused.
    std::ranges::sort(files);
    return files;
}

// This does not return, and callers rely on it: ReadEndpoints uses its search result after the
// check without another test.
void Refuse(const fs::path& file, const std::string& reason) {
    throw SourceError(file.string() + ": " + reason);
}

GameSource::GameSource(fs::path sourceFolder) : folder(std::move(sourceFolder)) {
    ReadSettings();
    for (const fs::path& file : FilesBelow(folder / "resources")) {
        if (NameOf(file) == ContentFiles::kResourceList)
            Refuse(file, "Duplicate asset name; the packer writes this one.");
        Add(resources, {file, Files::Read(file)});
    }
    ReadEndpoints();
    const auto scene = resources.find(settings.firstScene);
    if (scene == resources.end() || !scene->second.file.string().ends_with(SceneTemplate::kSuffix))
        Refuse(folder / "app.json", "The first scene \"" + settings.firstScene + "\" is not among the resources.");
    ReadBundles();
    // Counted before ReadTables, which can add bundles for text tables.
    bundleFolderCount = bundles.size();
    ReadTables();
}

void GameSource::ReadSettings() {
    const fs::path file = folder / "app.json";
    // The folder comes first, so that a wrong SOURCE is reported as such and not as a missing
    // app.json.
    if (const std::string problem = Files::FolderProblem(folder); !problem.empty()) {
        std::string reason = problem + "; SOURCE is a game's source, such as a copy of sample/.";
        // toupper is undefined for negative values, which a plain char can hold.
        reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
        Refuse(folder, reason);
    }
    if (!Files::Exists(file))
        Refuse(file, "Missing; a game's source holds app.json, resources/ and the rest, as sample/ does.");
    const std::string text = Files::Read(file);
    // A missing member, a buildCode out of range and a font that is not found are all reported
    // against app.json.
    try {
        const Json app = Json::Parse(Strings::WithoutByteOrderMark(text));
        settings.identifier = app.At("identifier").AsString();
        settings.version = app.At("version").AsString();
        settings.firstScene = app.At("firstScene").AsString();
        const std::int64_t buildCode = app.At("buildCode").AsInteger();
        if (buildCode < 0 || buildCode > kMaxBuildCode) throw OutOfRangeError("The buildCode is out of range.");
        settings.buildCode = static_cast<int>(buildCode);
        if (const Json* name = app.Find("font")) {
            const fs::path found = FindFont(folder, name->AsString());
            font = {found, Files::Read(found)};
            // The font gets a fixed name and keeps its ending: Title.ttf becomes "font.ttf".
            settings.font = "font" + found.extension().string();
        }
    } catch (const Error& error) {
        Refuse(file, error.what());
    }
}

void GameSource::ReadEndpoints() {
    const auto found = resources.find(kEndpointSettings);
    if (found == resources.end()) {
        Refuse(folder / "resources" / (std::string(kEndpointSettings) + ".txt"),
               "Missing; the player reads its servers from it: lines of key TAB value for Type, NetLoginUrl, "
               "NetGetSeverListUrl and HotUpdateUrl.");
    }
    SourceFile& file = found->second;
    std::map<std::string, std::string> endpoints;
    try {
        endpoints = Tools::SegmentationConfigList(Strings::WithoutByteOrderMark(file.bytes));
    } catch (const Error& error) {
        Refuse(file.file, error.what());
    }
    for (const char* key : SeverData::kSettingKeys) {
        if (!endpoints.contains(key)) Refuse(file.file, Format("It lacks the key {0}, which the player needs.", key));
    }
    // The player takes each value as it stands, so the package gets them as they are meant.
    std::string settings;
    // Keys beyond the required ones are kept, but they must hold a web address too; Type is the
    // one exception.
    for (auto& [key, value] : endpoints) {
        value = Strings::Trim(value);
        if (key != "Type" && !IsWebAddress(value)) {
            Refuse(file.file,
                   Format("{0} \"{1}\" is not an absolute http or https address.", key, Strings::ToValidUtf8(value)));
        }
        settings += key + "\t" + value + "\n";
    }
    const std::string& contentServer = endpoints.at("HotUpdateUrl");
    // Without the slash, an address ending in "cdn" and the file list.txt would join to
    // "cdnlist.txt". The value is trimmed by now, so a space after the slash does no harm.
    if (!contentServer.ends_with('/')) {
        Refuse(file.file, Format("HotUpdateUrl \"{0}\" does not end with \"/\"; the player appends file names to it.",
                                 contentServer));
    }
    // file refers into resources, so the checked lines, trimmed and in the order of their keys,
    // take the place of the bytes read from the folder.
    file.bytes = settings;
}

void GameSource::ReadBundles() {
    const fs::path root = folder / "bundles";
    for (const fs::path& file : FilesBelow(root)) {
        if (file.parent_path() == root) Refuse(file, "An asset belongs in the folder of a bundle.");
        // The first part of the relative path names the bundle: bundles/ui/icons/a.png belongs to
        // "ui", however deep it lies.
        const std::string bundleName = *file.lexically_relative(root).begin();
        CheckName(file, bundleName);
        // The reader of the MD5 lists drops this character.
        if (Strings::Contains(bundleName, "（")) Refuse(file, "A bundle's name cannot hold \"（\".");
        AddToBundle(bundleName, {file, Files::Read(file)});
    }
}

void GameSource::ReadTables() {
    for (const fs::path& file : FilesBelow(folder / "tables")) {
        if (file.extension() != ".json") continue;
        ++tableFileCount;
        // The byte order mark is removed from the bytes that are kept, not just for the parse.
        SourceFile table{file, std::string(Strings::WithoutByteOrderMark(Files::Read(file)))};
        const bool isText = ContentFiles::IsTextTable(NameOf(file));
        Json json;
        try {
            // The parsed form serves the checks alone; table.bytes is what is stored.
            json = Json::Parse(table.bytes);
        } catch (const JsonError& error) {
            Refuse(file, error.what());
        }
        if (!isText) CheckTable(file, json);
        // A text table goes into the bundle that bears its own name, any other into tables.
        isText ? AddToBundle(NameOf(file), std::move(table)) : Add(tables, std::move(table));
    }
}

void GameSource::AddToBundle(const std::string& bundleName, SourceFile asset) {
    // An asset that another bundle has already is added to that one, which refuses it.
    const auto holder = m_bundleOfAsset.try_emplace(NameOf(asset.file), ContentFiles::BundleFile(bundleName)).first;
    // If bundles/ui and bundles/shop both hold an asset "a", shop's comes first in the sorted
    // order; ui's is then sent to shop's set, where Add finds the name taken and names both files.
    Add(bundles[holder->second], std::move(asset));
}

// One answer per name is enough, since AddToBundle refuses a name that two bundles hold.
// AssetChecker looks among the resources for a name that is not found here.
std::string GameSource::BundleOf(const std::string& assetName) const {
    const auto found = m_bundleOfAsset.find(assetName);
    return found == m_bundleOfAsset.end() ? "" : found->second;
}

}  // namespace Zarn::Pack
