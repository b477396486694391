/*
 * Decides which of two folders serves a content file and which bundle holds an asset. Membership
 * in `OutsideAsset` picks the folder, so the path of a file changes as soon as its name is added
 * there. The asset-to-bundle map is itself found through that lookup; it is read at the first
 * question about an asset and kept until it is refreshed or the engine shuts down.
 */
#include "content/AppPath.h"

#include "content/ABEncryption.h"
#include "content/ContentFiles.h"
#include "content/loading/ResourceMgr.h"
#include "core/tools/Tools.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/bundles/Bundle.h"
#include "platform/device/Device.h"
#include "platform/device/Package.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

std::string AppPath::InsidePackagePath() {
    return Package::contentAddress();
}

std::string AppPath::OutsidePackagePath() {
    return Device::writableFolder;
}

std::string AppPath::GetAssetPath(const std::string& abName) {
    return OutsideAsset.Contains(abName) ? OutsidePackagePath() : InsidePackagePath();
}

std::string AppPath::Join(std::string_view folder, std::string_view name) {
    // An empty folder adds no slash, so the name stays as it is. Both "a" and "a/" with "b" give
    // "a/b".
    return std::string(folder) + (folder.empty() || folder.ends_with('/') ? "" : "/") + std::string(name);
}

void AppPath::RefreshAssetToAbDic() {
    // In this mode the map is left alone. While it is unset, `GetAbNameByAssetName` comes here on
    // each call and then answers with the asset's own name.
    if (ResourceMgr::loadMode == LoadMode::EditorLoadAsset) return;
    const std::uint64_t offset = ABEncryption::GetABEncryptionOffSet(ContentFiles::kAssetMap);
    assetToAbNameDic = Tools::SegmentationConfigList(ReadIndexBundle(ContentFiles::kAssetMap, offset));
}

std::string AppPath::GetAbNameByAssetName(const std::string& assetName) {
    if (!assetToAbNameDic) RefreshAssetToAbDic();
    if (!assetToAbNameDic) return assetName;
    const auto found = assetToAbNameDic->find(assetName);
    return found == assetToAbNameDic->end() ? assetName : found->second;
}

bool AppPath::IsUnmapped(const std::string& assetName) {
    return assetToAbNameDic && !assetToAbNameDic->contains(assetName);
}

std::string AppPath::ReadIndexBundle(const std::string& name, std::uint64_t offset) {
    const Ref<Bundle> bundle = Bundle::Open(Locate(name), offset);
    const Ref<TextAsset> asset = bundle ? bundle->Load<TextAsset>(name) : nullptr;
    // The text is copied out first, so that nothing returned depends on the bundle once it is
    // unloaded. The error is raised only after the unloading, so a bundle that lacks its text
    // asset does not stay open.
    const std::optional<std::string> text = asset ? std::optional<std::string>(asset->text()) : std::nullopt;
    if (bundle) bundle->Unload(true);
    if (!text) throw IoError(Locate(name) + " cannot be read.");
    return *text;
}

std::string AppPath::CLogPath() {
    switch (Device::facts.platform) {
        case PlatformKind::Android: return Device::cacheFolder + "/";
        case PlatformKind::IPhone: return Device::writableFolder + "/";
        default: return Device::dataFolder + "/../";
    }
}

void AppPath::Describe(TypeBuilder<AppPath>& type) {
    // Both statics outlive a run of the engine. Without this the next run would begin with the
    // folders and the map of the last one.
    Engine::AtEveryShutdown([] { OutsideAsset.Clear(); });
    ResetAtShutdown(assetToAbNameDic);
    type.StaticField("OutsideAsset", &OutsideAsset)
        .StaticProperty("InsidePackagePath", &InsidePackagePath)
        .StaticProperty("OutsidePackagePath", &OutsidePackagePath)
        .StaticProperty("LogPath", &LogPath)
        .StaticProperty("CLogPath", &CLogPath)
        .StaticMethod("GetAssetPath", &GetAssetPath)
        .StaticMethod("RefreshAssetToAbDic", &RefreshAssetToAbDic)
        .StaticMethod("GetAbNameByAssetName", &GetAbNameByAssetName);
}

}  // namespace Zarn
