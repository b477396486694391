#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/motion/Curve.h"
#include "platform/reflect/Value.h"
#include "platform/scene/Object.h"

namespace Zarn::Platform {

class AssetReader;

/// The named states that an `Animator` plays. As an asset it is a "NAME.animation.json" file; see docs/effects.md.
class AnimationSet : public Object {
public:
    /// One described field of one component. Numbers, vectors and colours blend; anything else changes at its key.
    struct Track {
        std::string path;  ///< Below the animator's node; empty for that node itself.
        const Type* component = nullptr;
        const Field* field = nullptr;
        Curve<Value> values;
    };

    struct State {
        float duration = 0;
        bool loops = false;
        std::vector<Track> tracks;
    };

    /// Raises `JsonError`.
    static Ref<AnimationSet> FromJson(const Json& json, const AssetReader& reader);

    /// Raises `KeyNotFoundError`.
    std::shared_ptr<const State> StateNamed(const std::string& state) const;
    /// What an animator plays by itself; may be empty.
    const std::string& defaultState() const { return m_defaultState; }

    static void Describe(TypeBuilder<AnimationSet>& type);

private:
    std::map<std::string, std::shared_ptr<const State>> m_states;
    std::string m_defaultState;
};

}  // namespace Zarn::Platform
