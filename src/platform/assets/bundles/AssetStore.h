#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {

class Bundle;

/// An asset that came out of a bundle, which may have been closed since.
struct LoadedAsset {
    Ref<Object> object;
    long handlesAtRest = 0;  ///< How many handles point at it, or into it, while nobody uses it.
};

/// The open bundles and the loaded assets of an engine. Main thread only.
class AssetStore : public EngineService {
public:
    void AddBundle(Ref<Bundle> bundle);
    /// The built-in resources, which are a bundle too; nothing without a package.
    Ref<Bundle> Resources();
    /// The open bundle that has an asset of that name: the newest, and the built-in resources last.
    Ref<Bundle> FindHolder(const std::string& assetName, std::string_view suffix = {});

    /// `asset` must be the only handle from outside.
    std::shared_ptr<LoadedAsset> Keep(Ref<Object>&& asset);
    /// Destroys every loaded asset that nothing refers to: no `Ref`, no component, no script value, no other asset.
    /// What only those assets referred to follows within a few frames.
    void UnloadUnused();
    void OnPhase(FramePhase phase) override;

private:
    std::vector<Ref<Bundle>> m_bundles;
    Ref<Bundle> m_resources;
    std::vector<std::shared_ptr<LoadedAsset>> m_assets;
    std::size_t m_countAfterPruning = 0;
    int m_framesUntilSweep = 0;
};

}  // namespace Zarn::Platform
