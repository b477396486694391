/*
 * Builds a set of animation states from JSON and looks them up by name. Each track is resolved to
 * a component type and a writable field while loading, so wrong names fail there and not during
 * play. States are held by shared pointers, so a player can keep one independently of the set.
 */
#include "platform/motion/animator/AnimationSet.h"

#include "platform/assets/AssetReader.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace Zarn::Platform {
namespace {

AnimationSet::Track ReadTrack(const Json& json, const AssetReader& reader) {
    AnimationSet::Track track;
    if (const Json* path = json.Find("path")) track.path = path->AsString();
    const std::string& component = json.At("component").AsString();
    const std::string& field = json.At("field").AsString();
    track.component = TypeRegistry::Find(component);
    // The field stays null if the type is unknown, is no component or lacks the field, so the next
    // check covers all three cases.
    if (track.component && track.component->IsA(TypeOf<Component>())) track.field = track.component->FindField(field);
    if (!track.field || !track.field->canWrite()) throw JsonError(component + "." + field + " cannot be animated.");

    // The keys are read as the field's own type, which is why the field has to be found first.
    track.values = {json.At("keys"), [&](const Json& value) { return reader.Read(value, track.field->type); }};
    // `Curve::At` must not be called on an empty curve.
    if (track.values.empty()) throw JsonError("The track of " + component + "." + field + " has no keys.");
    return track;
}

AnimationSet::State ReadState(const Json& json, const AssetReader& reader) {
    AnimationSet::State state;
    // Without a given duration the state lasts as long as its longest track: tracks ending at 0.5
    // and 2 seconds give 2. A "duration" entry replaces this, even with a shorter time.
    for (const Json& track : json.At("tracks").elements())
        state.duration = std::max(state.duration, state.tracks.emplace_back(ReadTrack(track, reader)).values.endTime());
    if (const Json* duration = json.Find("duration")) state.duration = reader.Read<float>(*duration);
    if (const Json* loop = json.Find("loop")) state.loops = loop->AsBool();
    return state;
}

}  // namespace

Ref<AnimationSet> AnimationSet::FromJson(const Json& json, const AssetReader& reader) {
    decltype(m_states) states;
    for (const auto& [name, state] : json.At("states").members())
        states[name] = std::make_shared<State>(ReadState(state, reader));
    const Json* first = json.Find("default");
    // Checked here so that a default read from the file names an existing state.
    if (first && !states.contains(first->AsString())) throw JsonError("There is no state " + first->AsString() + ".");

    Ref<AnimationSet> set = Make<AnimationSet>();
    set->m_states = std::move(states);
    if (first) set->m_defaultState = first->AsString();
    return set;
}

std::shared_ptr<const AnimationSet::State> AnimationSet::StateNamed(const std::string& state) const {
    const auto found = m_states.find(state);
    if (found == m_states.end()) throw KeyNotFoundError("The animations " + name() + " have no state " + state + ".");
    return found->second;
}

void AnimationSet::Describe(TypeBuilder<AnimationSet>& type) {
    type.Base<Object>();
}

}  // namespace Zarn::Platform
