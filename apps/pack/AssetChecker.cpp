/*
 * Decodes the assets of a source and works out which bundles need which. Manifest loads the
 * resources, then the bundles; while an asset is decoded, its references come through Resolve back
 * into Load, and steps from one bundle into another are recorded. CollectDependencies then follows
 * those records to the full set for each bundle. The first mistake ends the check.
 */
#include "pack/AssetChecker.h"

#include <algorithm>

#include "platform/assets/AssetKinds.h"
#include "platform/assets/Sprite.h"
#include "platform/base/text/Format.h"

namespace Zarn::Pack {

AssetChecker::~AssetChecker() {
    for (const Ref<Object>& object : m_made) Object::DestroyImmediate(object);
}

Json AssetChecker::Manifest() {
    for (const auto& [name, asset] : m_source.resources) Load("", asset);
    for (const auto& [bundle, assets] : m_source.bundles) {
        for (const auto& [name, asset] : assets) Load(bundle, asset);
    }

    Json manifest = Json::Object();
    for (const auto& [bundle, assets] : m_source.bundles) {
        std::vector<std::string> trail{bundle};
        std::set<std::string> found;
        CollectDependencies(trail, found);
        manifest.Set(bundle, Json::Array({found.begin(), found.end()}));
    }
    return manifest;
}

Ref<Object> AssetChecker::Load(const std::string& bundle, const SourceFile& asset) {
    // The empty entry goes in before decoding: if a refers to b and b to a, the second Load of a
    // finds it empty and reports the cycle. The keys are addresses, so the source's sets must not
    // change while the checker is in use.
    const auto [entry, isNew] = m_loaded.try_emplace(&asset);
    if (!isNew && !entry->second) throw Error("Dependency cycle through " + asset.file.filename().string() + ".");
    if (!isNew) return entry->second;
    try {
        const AssetKind& kind = AssetKinds::Of(asset.file.native());
        if (kind.prepare) kind.prepare();
        const AssetReader reader(
            [&](const std::string& name, const Type& wanted) { return Resolve(bundle, asset, name, wanted); });
        return entry->second = m_made.emplace_back(kind.decode(asset.bytes)(reader));
    } catch (const Error& error) {
        // The innermost file is the one at fault, not those that refer to it.
        if (!m_firstError) m_firstError.emplace(asset.file.string() + ": " + error.what());
        throw SourceError(*m_firstError);
    }
}

Ref<Object> AssetChecker::Resolve(const std::string& fromBundle, const SourceFile& from, const std::string& name,
                                  const Type& wanted) {
    // A built-in resource is used before any bundle is open, so it can refer to none.
    const std::string bundle = fromBundle.empty() ? "" : m_source.BundleOf(name);
    const AssetSet& assets = bundle.empty() ? m_source.resources : m_source.bundles.at(bundle);
    if (!assets.contains(name)) throw JsonError(Format("Dangling reference: there is no asset \"{0}\".", name));
    // try_emplace keeps the first file that refers across, and a cycle's error names that one.
    if (!bundle.empty() && bundle != fromBundle) m_dependencies[fromBundle].try_emplace(bundle, from.file);

    Ref<Object> asset = Load(bundle, assets.at(name));
    // A texture will do where a sprite is wanted, and is wrapped in one. The sprite goes into
    // m_made but not into m_loaded, so the next such reference makes another.
    if (&wanted == &TypeOf<Sprite>() && asset.As<Texture>())
        return m_made.emplace_back(Sprite::Create(asset.As<Texture>()));
    if (!Value(asset).type()->IsA(wanted)) throw JsonError(Format("\"{0}\" is no {1}.", name, wanted.name()));
    return asset;
}

void AssetChecker::CollectDependencies(std::vector<std::string>& trail, std::set<std::string>& found) {
    for (const auto& [dependency, cause] : m_dependencies[trail.back()]) {
        // If A needs B, B needs C and C needs A, the trail is A, B, C and the message ends in "A
        // -> B -> C -> A".
        if (dependency == trail.front()) {
            std::string cycle;
            for (const std::string& bundle : trail) cycle += bundle + " -> ";
            Refuse(cause, "Dependency cycle: " + cycle + dependency);
        }
        // Going on from new bundles only also ends the walk in a cycle that the first bundle is
        // not part of; that one is reported when the walk starts from a member of it.
        if (!found.insert(dependency).second) continue;
        trail.push_back(dependency);
        CollectDependencies(trail, found);
        trail.pop_back();
    }
}

}  // namespace Zarn::Pack
