#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "pack/GameSource.h"
#include "platform/reflect/json/Json.h"
#include "platform/scene/Object.h"

namespace Zarn::Pack {

/// Loads every asset of a source as the game would, which finds its mistakes and its references.
class AssetChecker {
public:
    explicit AssetChecker(const GameSource& source) : m_source(source) {}
    AssetChecker(const AssetChecker&) = delete;
    AssetChecker& operator=(const AssetChecker&) = delete;
    ~AssetChecker();

    /// For each bundle, all of its direct and indirect dependencies. Raises `SourceError`.
    Json Manifest();

private:
    /// The built-in resources are the bundle with the empty name.
    Ref<Object> Load(const std::string& bundle, const SourceFile& asset);
    Ref<Object> Resolve(const std::string& fromBundle, const SourceFile& from, const std::string& name,
                        const Type& wanted);
    void CollectDependencies(std::vector<std::string>& trail, std::set<std::string>& found);

    const GameSource& m_source;
    std::map<const SourceFile*, Ref<Object>> m_loaded;  ///< Empty while it is being loaded.
    std::vector<Ref<Object>> m_made;
    /// Bundle, dependency, and a file that causes it.
    std::map<std::string, std::map<std::string, std::filesystem::path>> m_dependencies;
    std::optional<SourceError> m_firstError;
};

}  // namespace Zarn::Pack
