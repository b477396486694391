/*
 * Chooses by file name how an asset is decoded, trying the registered endings and falling back to
 * plain text.
 */
#include "platform/assets/AssetKinds.h"

#include <deque>

#include "platform/assets/TextAsset.h"
#include "platform/base/text/Strings.h"

namespace Zarn::Platform {
namespace {

AssetMaker DecodeText(std::string bytes) {
    // Moves the text out of the closure, so a second call would find it gone.
    return [bytes = std::move(bytes)](const AssetReader&) mutable { return Object::Make<TextAsset>(std::move(bytes)); };
}

const AssetKind kText{.decode = &DecodeText};
// A deque keeps its elements in place when it grows at the end, so references returned by `Of`
// outlast later registrations.
std::deque<AssetKind> s_kinds;

}  // namespace

void AssetKinds::Register(AssetKind kind) {
    s_kinds.push_back(std::move(kind));
}

const AssetKind& AssetKinds::Of(std::string_view fileName) {
    const std::string lowered = Strings::ToLower(fileName);
    for (const AssetKind& kind : s_kinds) {
        // The first match wins: ".sprite.json" has to be registered before ".json", or it is never
        // chosen.
        if (lowered.ends_with(kind.suffix)) return kind;
    }
    return kText;
}

std::string_view AssetKinds::NameOf(std::string_view fileName) {
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, so nothing is removed.
    // "ui/hero.sprite.json" gives "hero".
    fileName.remove_prefix(fileName.rfind('/') + 1);
    return fileName.substr(0, fileName.find('.'));
}

Ref<Object> AssetKinds::Filled(Ref<Object> asset, const Json& json, const AssetReader& reader) {
    try {
        reader.Fill(asset, json);
    } catch (const std::exception&) {
        // The half-filled object has no other owner yet, so it is destroyed before the error goes
        // on.
        Object::DestroyImmediate(asset);
        throw;
    }
    return asset;
}

}  // namespace Zarn::Platform
