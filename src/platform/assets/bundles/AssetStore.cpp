/*
 * Knows the open bundles and the loaded assets, and destroys the assets that nothing uses. Each
 * asset is stored with the number of handles it has at rest, and a higher count later means that
 * somebody holds it. As one asset may hold another, a sweep that destroys something orders a
 * further sweep, until one finds nothing to destroy.
 */
#include "platform/assets/bundles/AssetStore.h"

#include "platform/assets/bundles/Bundle.h"
#include "platform/device/Package.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {
namespace {

// Counts a template as a whole, since a handle to a component or a child also keeps the tree in
// use. One handle to each component is taken as the tree's own, so a component with three adds
// two.
long CountHandles(const Object& object) {
    long count = object.lifetime().use_count();
    if (const auto* tree = dynamic_cast<const SceneObject*>(&object)) {
        for (const Ref<Component>& component : tree->components()) count += component.lifetime().use_count() - 1;
        for (const Ref<Node>& child : tree->node()->children()) count += CountHandles(*child->sceneObject());
    }
    return count;
}

}  // namespace

void AssetStore::AddBundle(Ref<Bundle> bundle) {
    std::erase(m_bundles, nullptr);
    m_bundles.push_back(std::move(bundle));
}

Ref<Bundle> AssetStore::Resources() {
    if (!m_resources && !Package::folder.empty()) {
        m_resources = Bundle::Open((Package::folder / Package::kResourcesFile).string(), 0);
        // Takes the resources off the list if opening put them there, so that `FindHolder` asks
        // them last.
        std::erase(m_bundles, m_resources);
    }
    return m_resources;
}

Ref<Bundle> AssetStore::FindHolder(const std::string& assetName, std::string_view suffix) {
    // From the newest to the oldest, so that a bundle added later hides the same name in an
    // earlier one.
    for (auto bundle = m_bundles.rbegin(); bundle != m_bundles.rend(); ++bundle) {
        if (*bundle && (*bundle)->Contains(assetName, suffix)) return *bundle;
    }
    const Ref<Bundle> resources = Resources();
    return resources && resources->Contains(assetName, suffix) ? resources : nullptr;
}

std::shared_ptr<LoadedAsset> AssetStore::Keep(Ref<Object>&& asset) {
    // Pruning waits until the list has more than doubled, which keeps its cost per asset small:
    // after a pruning that leaves 100, the next comes once 201 are held.
    if (m_assets.size() > 2 * m_countAfterPruning) {
        std::erase_if(m_assets, [](const auto& loaded) { return !loaded->object; });
        m_countAfterPruning = m_assets.size();
    }
    auto loaded = std::make_shared<LoadedAsset>(std::move(asset));
    // Counted after the move, when the store's own handle is in place.
    loaded->handlesAtRest = CountHandles(*loaded->object);
    return m_assets.emplace_back(std::move(loaded));
}

void AssetStore::UnloadUnused() {
    // Goes through a copy, which stays valid even if destroying an asset changes the list.
    for (const std::shared_ptr<LoadedAsset>& loaded : std::vector(m_assets)) {
        if (!loaded->object || CountHandles(*loaded->object) > loaded->handlesAtRest) continue;
        Object::DestroyImmediate(loaded->object);
        // What it referred to is let go with its memory, once a frame has ended.
        m_framesUntilSweep = 2;
    }
}

void AssetStore::OnPhase(FramePhase phase) {
    // The counter goes from 2 to 1 in the first pointer phase and to 0 in the second, which
    // sweeps.
    if (phase == FramePhase::Pointer && m_framesUntilSweep > 0 && --m_framesUntilSweep == 0) UnloadUnused();
}

}  // namespace Zarn::Platform
