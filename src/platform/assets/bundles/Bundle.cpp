/*
 * Opens bundle files and turns their entries into shared assets. The slow reading and decoding
 * sits in `Work` methods, which touch no bundle and hand a failure on as text, so that the loading
 * thread can run them. The main thread then logs that failure or makes the object. A load looks in
 * `m_loaded`, decodes on a miss, lets `MakeAsset` fill the cache and answers through `ViewAs`,
 * which checks the type. Making an asset can load others through `FindReferenced`, so these
 * methods recurse.
 */
#include "platform/assets/bundles/Bundle.h"

#include "platform/assets/Sprite.h"
#include "platform/assets/bundles/Archive.h"
#include "platform/assets/bundles/AssetStore.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/device/Package.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

/// Making an asset makes those that it refers to, on the stack.
constexpr std::size_t kMaxReferenceDepth = 64;

AssetStore& Store() {
    return Engine::Service<AssetStore>();
}

}  // namespace

struct Bundle::Opening {
    std::filesystem::path file;
    std::uint64_t offset;
    std::shared_ptr<const Archive> archive;
    std::string failure;

    // Leaves either `archive` or `failure` set. No error may escape, since this may run on the
    // loading thread.
    void Work() {
        try {
            archive = std::make_shared<Archive>(file, offset);
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }

    // Moves the archive into the bundle, so it can succeed only once per opening.
    Ref<Bundle> Conclude() {
        if (!archive) {
            Log::Warning(Format("The bundle {0} cannot be opened: {1}", file.string(), failure));
            return nullptr;
        }
        Ref<Bundle> bundle = Make<Bundle>(std::move(archive));
        bundle->set_name(file.filename());
        Store().AddBundle(bundle);
        return bundle;
    }
};

struct Bundle::Decoding {
    // `prepare` runs here, on the thread that asks for the asset, because `Work` may run on the
    // other one.
    Decoding(std::shared_ptr<const Archive> from, Archive::Entry what)
        : archive(std::move(from)), entry(what), kind(AssetKinds::Of(entry.fileName)) {
        if (kind.prepare) kind.prepare();
    }

    void Work() {
        try {
            maker = kind.decode(archive->Read(entry));
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }

    std::shared_ptr<const Archive> archive;
    // Stands before `kind`, whose initializer reads `entry.fileName`: members are initialized in
    // the order of their declaration.
    Archive::Entry entry;
    const AssetKind& kind;
    AssetMaker maker;
    std::string failure;
};

Ref<Bundle> Bundle::Open(const std::string& address, std::uint64_t offset) {
    Opening opening{.file = LocalPathOf(address), .offset = offset};
    opening.Work();
    return opening.Conclude();
}

std::shared_ptr<LoadRequest> Bundle::OpenAsync(const std::string& address, std::uint64_t offset) {
    // Going through `Open` reports the missing file in the same way as a direct call.
    if (!Files::Exists(LocalPathOf(address))) return LoadRequest::AlreadyDone(Open(address, offset));
    const auto opening = std::make_shared<Opening>(LocalPathOf(address), offset);
    return LoadRequest::Start([opening] { opening->Work(); }, [opening] { return opening->Conclude(); });
}

bool Bundle::Contains(const std::string& assetName, std::string_view suffix) const {
    const auto entry = m_archive->Find(assetName);
    // Every name ends with an empty suffix, so the default accepts any entry.
    return entry && entry->fileName.ends_with(suffix);
}

Ref<Object> Bundle::Load(const std::string& assetName, const Type& wanted) {
    const auto entry = m_archive->Find(assetName);
    if (entry && !Cached(assetName)) {
        Decoding decoding(m_archive, *entry);
        decoding.Work();
        MakeAsset(assetName, decoding);
    }
    return ViewAs(assetName, wanted);
}

std::shared_ptr<LoadRequest> Bundle::LoadAsync(const std::string& assetName, const Type& wanted) {
    const auto entry = m_archive->Find(assetName);
    if (!entry || Cached(assetName)) return LoadRequest::AlreadyDone(ViewAs(assetName, wanted));

    const auto decoding = std::make_shared<Decoding>(m_archive, *entry);
    // `decoding` has its own share of the archive, so the work does not need the bundle. `wanted`
    // is held by reference and must outlive the request.
    return LoadRequest::Start([decoding] { decoding->Work(); }, {this, [this, decoding, assetName, &wanted] {
                                                                     // A direct `Load` or a second request may have made
                                                                     // the asset in the meantime. Making it again would
                                                                     // replace the one that is already shared.
                                                                     if (!Cached(assetName))
                                                                         MakeAsset(assetName, *decoding);
                                                                     return ViewAs(assetName, wanted);
                                                                 }});
}

Ref<Object> Bundle::Cached(const std::string& key) const {
    const auto found = m_loaded.find(key);
    return found == m_loaded.end() ? nullptr : found->second->object;
}

void Bundle::MakeAsset(const std::string& assetName, const Decoding& decoding) {
    // The depth is tested first, so a refused name is not left in the set. The throw stands
    // outside the `try`, or the `erase` below would drop the outer call's entry. If A refers to B
    // and B to A, the second call for A throws into the making of B.
    if (m_beingMade.size() >= kMaxReferenceDepth || !m_beingMade.insert(assetName).second)
        throw FormatError(assetName + " refers to itself.");
    try {
        // Without a maker, `Work` has caught an error; raising it here logs it on the main thread.
        if (!decoding.maker) throw FormatError(decoding.failure);
        Ref<Object> asset = decoding.maker(AssetReader({this, &Bundle::FindReferenced}));
        asset->set_name(assetName);
        // Moved, since `Keep` wants the only handle from outside.
        m_loaded[assetName] = Store().Keep(std::move(asset));
    } catch (const std::exception& error) {
        Log::Error(Format("{0} in {1} cannot be loaded: {2}", decoding.entry.fileName, name(), error.what()));
    }
    // Also reached after a failure, so that a later load can try again.
    m_beingMade.erase(assetName);
}

Ref<Object> Bundle::ViewAs(const std::string& assetName, const Type& wanted) {
    Ref<Object> asset = Cached(assetName);
    if (&wanted == &TypeOf<Sprite>() && asset.As<Texture>()) {
        // The sprite is made once per texture and cached beside it: `hero` gives `hero.sprite`.
        const std::string key = assetName + ".sprite";  // No asset's name has a dot.
        if (!Cached(key)) {
            Ref<Object> sprite = Sprite::Create(asset.As<Texture>());
            m_loaded[key] = Store().Keep(std::move(sprite));
        }
        return Cached(key);
    }
    // An asset of another type gives null but stays cached, so asking with the right type needs no
    // second decoding.
    return asset && Value(asset).type()->IsA(wanted) ? asset : nullptr;
}

Ref<Object> Bundle::FindReferenced(const std::string& assetName, const Type& wanted) {
    // This bundle's own asset wins, even when a newer bundle has one of the same name.
    const Ref<Bundle> holder = Contains(assetName) ? this : Store().FindHolder(assetName);
    Ref<Object> asset = holder ? holder->Load(assetName, wanted) : nullptr;
    if (!asset)
        Log::Warning(Format("{0} refers to the {1} {2}, which is not at hand.", name(), wanted.name(), assetName));
    return asset;
}

void Bundle::Unload(bool withLoadedObjects) {
    if (withLoadedObjects) {
        // The map is emptied before the loop, so nothing that runs during the destroying can find
        // these entries or change what is being walked.
        for (const auto& [key, loaded] : std::exchange(m_loaded, {})) DestroyImmediate(loaded->object);
    }
    DestroyImmediate(this);
}

void Bundle::Describe(TypeBuilder<Bundle>& type) {
    type.Base<Object>();
    type.Method("Contains", [](Bundle& self, const std::string& assetName) { return self.Contains(assetName); });
    type.Method("Load", [](Bundle& self, const Type& wanted, const std::string& assetName) {
        return self.Load(assetName, wanted);
    });
}

}  // namespace Zarn::Platform
