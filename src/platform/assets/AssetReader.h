#pragma once

#include <string>

#include "platform/reflect/Value.h"
#include "platform/reflect/json/JsonMapper.h"
#include "platform/scene/Object.h"

namespace Zarn::Platform {

/// Reads the values of hand-written JSON assets: vectors, rectangles and rotations as arrays, colours as "#RRGGBB",
/// enumerators by name, other assets by name, and nodes and components by path (see docs/content.md). A field that
/// does not exist is an error. Main thread only.
class AssetReader {
public:
    /// Gives the asset of that name as that type, or nothing.
    using Finder = Callback<Ref<Object>(const std::string& name, const Type& wanted)>;

    /// Without a finder, a reference to an asset is an error.
    explicit AssetReader(Finder findAsset = {}) : m_findAsset(std::move(findAsset)) {}

    /// A reader whose paths start at `node`.
    AssetReader At(Ref<Node> node) const;

    /// Sets the fields that `json` names, in the order in which it names them. Raises `JsonError`.
    void Fill(const Value& target, const Json& json) const;
    Value Read(const Json& json, TypeUse declared) const;
    template <class T>
    T Read(const Json& json) const {
        return Read(json, UseOf<T>()).template As<T>();
    }

private:
    JsonReadOptions Options() const;
    bool Resolve(const Json& json, const Type& wanted, Value& resolved) const;
    Ref<Object> FindAsset(const std::string& name, const Type& wanted) const;
    Ref<Object> FindInTree(const std::string& path, const Type& wanted) const;

    Finder m_findAsset;
    Ref<Node> m_origin;
};

}  // namespace Zarn::Platform
