#pragma once

#include <memory>
#include <string>

#include "platform/assets/bundles/LoadRequest.h"
#include "platform/reflect/Value.h"

namespace Zarn::Platform {

/// The assets that ship inside the app. A path is a file's below the game's "resources" folder, up to the first dot of
/// its name: "ui/UIRootNode". What is missing gives nothing. Main thread only.
class Resources {
public:
    static Ref<Object> Load(const std::string& path, const Type& wanted);
    template <class T>
    static Ref<T> Load(const std::string& path) {
        return Load(path, TypeOf<T>()).template As<T>();
    }
    static std::shared_ptr<LoadRequest> LoadAsync(const std::string& path, const Type& wanted);

    /// Destroys every asset, built in or from a bundle, that nothing refers to.
    static void UnloadUnused();

    /// Replaces the running scene with the one of that name, from an open bundle or else from the resources. False,
    /// with an error in the log, when there is none.
    static bool LoadScene(const std::string& name);
    /// The same in a later frame. The request gives the `SceneTemplate`, or nothing.
    static std::shared_ptr<LoadRequest> LoadSceneAsync(const std::string& name);

    static void Describe(TypeBuilder<Resources>& type);
};

}  // namespace Zarn::Platform
