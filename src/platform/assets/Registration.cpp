/*
 * Makes the asset types known by name and ties each file suffix to the function that decodes it.
 * Decoding has two steps: the function here turns the bytes into pixels, samples or parsed JSON,
 * and the maker that it returns builds the object from that when it is called with a reader.
 */
#include "platform/assets/Registration.h"

#include "platform/assets/AssetKinds.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneTemplate.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/bundles/Bundle.h"
#include "platform/device/audio/AudioClip.h"
#include "platform/device/audio/Mixer.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

AssetMaker DecodeImage(std::string bytes) {
    // The maker moves the pixels into the texture, so it is good for one call.
    return [image = std::make_shared<Image>(Image::FromPng(bytes))](const AssetReader&) {
        return Object::Make<Texture>(std::move(*image));
    };
}

AssetMaker DecodeSound(std::string bytes) {
    // The clip shares the samples with the maker instead of taking them over.
    return
        [samples = std::make_shared<Samples>(bytes)](const AssetReader&) { return Object::Make<AudioClip>(samples); };
}

AssetMaker DecodeTemplate(std::string bytes) {
    // Parsing here means that malformed JSON fails before there is a maker; a wrong component or
    // field shows only when the maker runs.
    return [json = Json::Parse(bytes)](const AssetReader& reader) { return Templates::Build(json, reader); };
}

AssetMaker DecodeScene(std::string bytes) {
    return [json = Json::Parse(bytes)](const AssetReader& reader) { return SceneTemplate::FromJson(json, reader); };
}

}  // namespace

void RegisterAssetTypes() {
    Register<TextAsset>("TextAsset");
    Register<Texture>("Texture");
    Register<Sprite>("Sprite");
    Register<SceneTemplate>("SceneTemplate");
    Register<Bundle>("Bundle");
    Register<Resources>("Resources");

    // A job may be using another service, such as the mixer.
    Engine::AtEveryShutdown([] {
        // There may be no queue, and then there is no thread to stop.
        if (LoadQueue* queue = Engine::FindService<LoadQueue>()) queue->StopThread();
    });

    AssetKinds::Register({.suffix = ".png", .decode = &DecodeImage});
    for (const char* suffix : {".wav", ".ogg"})
        AssetKinds::Register({.suffix = suffix, .decode = &DecodeSound, .prepare = [] { Engine::Service<Mixer>(); }});
    AssetKinds::RegisterJson<Sprite>(".sprite.json");
    AssetKinds::Register({.suffix = ".template.json", .decode = &DecodeTemplate});
    AssetKinds::Register({.suffix = std::string(SceneTemplate::kSuffix), .decode = &DecodeScene});
}

}  // namespace Zarn::Platform
