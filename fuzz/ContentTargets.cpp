#include "Target.h"
#include "content/config/ConfigMgr.h"
#include "platform/assets/AssetKinds.h"
#include "platform/assets/Templates.h"
#include "platform/assets/bundles/Bundle.h"
#include "platform/base/Files.h"
#include "platform/base/crypto/Ed25519.h"
#include "platform/canvas/Canvas.h"
#include "platform/reflect/json/JsonMapper.h"
#include "platform/runtime/ScriptModule.h"
#include "support/Paths.h"

namespace Zarn::Fuzz {
namespace {

void BundleFile(std::string_view input) {
    const Testing::TempFolder folder;
    Files::Write(folder / "fuzz.ab", input);
    const Ref<Bundle> bundle = Bundle::Open(folder / "fuzz.ab", 0);
    for (const char* asset : {"news", "icon", "Card"}) bundle->Load<Object>(asset);
    bundle->Unload(true);
}

/// Inside a bundle a checksum stops nearly every changed byte, so the decoders get theirs directly.
void AssetFile(std::string_view input) {
    for (const char* name :
         {"a.png", "a.sprite.json", "a.material.json", "a.animation.json", "a.skeleton.json", "a.scene.json"}) {
        Tolerating([&] { AssetKinds::Of(name).decode(std::string(input))(AssetReader()); });
    }
}

/// The copy then lives for a few frames.
void TemplateFile(std::string_view input) {
    Object::Instantiate(Templates::Build(Json::Parse(input)), KeptCanvas()->node());
}

/// Each kind of table reads the same text, and those with records the same JSON, which is parsed once for all.
void TableFile(std::string_view input) {
    std::optional<Json> json;
    Tolerating([&] { json = Json::Parse(input); });
    for (const Type* type : TypeRegistry::All()) {
        if (!type->IsA(TypeOf<DataBase>())) continue;
        Tolerating([&] {
            const Value table = type->Create({});
            table.Get<DataBase>().set_content(std::string(input));
            if (type->FindField("records")) {
                if (!json) return;
                JsonMapper::Fill(table, *json);
            }
            table.Get<DataBase>().Preprocessing();
        });
    }
}

/// Unsigned, and then signed so that it gets past the check. Its bytecode is never run: that is what the signature
/// is for.
void ModuleFile(std::string_view input) {
    static const std::string privateKey = Ed25519::GeneratePrivateKey();
    static const std::string publicKey = Ed25519::PublicKeyOf(privateKey);
    Tolerating([&] {
        ScriptModule::Open(input, publicKey);
        throw std::logic_error("An unsigned module was opened.");
    });
    ScriptModule::Open(Ed25519::Sign(input, privateKey) + std::string(input), publicKey);
}

const Target kTargets[] = {{"bundle", BundleFile},
                           {"asset", AssetFile},
                           {"template", TemplateFile, nullptr, kKeptCanvas},
                           {"table", TableFile},
                           {"module", ModuleFile}};

}  // namespace
}  // namespace Zarn::Fuzz
