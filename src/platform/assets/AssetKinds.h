#pragma once

#include <string>
#include <string_view>

#include "platform/assets/AssetReader.h"

namespace Zarn::Platform {

/// The main thread's half of a load: makes the object of what has been decoded. It is called once.
using AssetMaker = Callback<Ref<Object>(const AssetReader&)>;

/// How the files with one ending become objects. Both halves raise an error for a bad file.
struct AssetKind {
    /// In lower case, such as ".png" or ".sprite.json".
    std::string suffix;
    /// The slow half. It may run on any thread, so it touches no engine object.
    AssetMaker (*decode)(std::string bytes) = nullptr;
    /// Optional; runs on the main thread before `decode`.
    void (*prepare)() = nullptr;
};

/// Every kind of asset. Registration functions fill it; afterwards any thread may read it.
class AssetKinds {
public:
    static void Register(AssetKind kind);

    /// A kind whose file is a JSON object of the described fields of `T`.
    template <class T>
    static void RegisterJson(std::string suffix) {
        Register({std::move(suffix), [](std::string bytes) -> AssetMaker {
                      return [json = Json::Parse(bytes)](const AssetReader& reader) {
                          return Filled(Object::Make<T>(), json, reader);
                      };
                  }});
    }

    /// The kind that a file name's ending selects; plain text when none does.
    static const AssetKind& Of(std::string_view fileName);
    /// An asset's name: that of its file, without folders, up to the first dot.
    static std::string_view NameOf(std::string_view fileName);

private:
    static Ref<Object> Filled(Ref<Object> asset, const Json& json, const AssetReader& reader);
};

}  // namespace Zarn::Platform
