#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/assets/AssetKinds.h"
#include "platform/assets/bundles/LoadRequest.h"

namespace Zarn::Platform {

class Archive;
struct LoadedAsset;

/// An open file of assets. Each asset is made once and then shared; the assets that it refers to come from this
/// bundle, another open one or the built-in resources. A load that fails gives nothing: a damaged file or asset is
/// logged as a warning or an error, a name or type that does not match is not. Main thread only.
class Bundle : public Object {
public:
    /// `address` is a path or a local address; the data starts `offset` bytes into the file.
    static Ref<Bundle> Open(const std::string& address, std::uint64_t offset);
    /// For a file that does not exist the request is done at once.
    static std::shared_ptr<LoadRequest> OpenAsync(const std::string& address, std::uint64_t offset);

    explicit Bundle(std::shared_ptr<const Archive> archive) : m_archive(std::move(archive)) {}

    /// With a `suffix`, only an asset whose file name ends so counts.
    bool Contains(const std::string& assetName, std::string_view suffix = {}) const;
    /// An image can be asked for as a `Texture` or as a `Sprite`.
    Ref<Object> Load(const std::string& assetName, const Type& wanted);
    template <class T>
    Ref<T> Load(const std::string& assetName) {
        return Load(assetName, TypeOf<T>()).template As<T>();
    }
    /// For an asset that is loaded already, or is not here, the request is done at once.
    std::shared_ptr<LoadRequest> LoadAsync(const std::string& assetName, const Type& wanted);

    /// Closes and destroys the bundle. Without `withLoadedObjects` its assets live on.
    void Unload(bool withLoadedObjects);

    static void Describe(TypeBuilder<Bundle>& type);

private:
    struct Opening;
    struct Decoding;

    Ref<Object> Cached(const std::string& key) const;
    void MakeAsset(const std::string& assetName, const Decoding& decoding);
    Ref<Object> ViewAs(const std::string& assetName, const Type& wanted);
    Ref<Object> FindReferenced(const std::string& assetName, const Type& wanted);

    std::shared_ptr<const Archive> m_archive;
    std::map<std::string, std::shared_ptr<LoadedAsset>> m_loaded;
    std::set<std::string> m_beingMade;
};

}  // namespace Zarn::Platform
