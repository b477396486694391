/*
 * Builds a rig from JSON and wraps it as a shared asset. Bones are read first, then slots, then
 * clips, because each refers by name to parts already read and stores their index. A name that
 * cannot be resolved raises `JsonError`, so no half-read rig gets out.
 */
#include "platform/motion/skeleton/SkeletonData.h"

#include "platform/assets/AssetReader.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

// Takes the first match, so a repeated name refers to the earliest part that bears it.
template <class T>
std::size_t IndexOf(const std::vector<T>& parts, const std::string& name) {
    const auto found = std::ranges::find(parts, name, &T::name);
    if (found == parts.end()) throw JsonError("No bone or slot named " + name + " comes before its use.");
    return static_cast<std::size_t>(found - parts.begin());
}

// Gathers the rig in a member so that later parts can look up earlier ones. It keeps only a
// reference to the asset reader, which must outlive it.
class RigReader {
public:
    explicit RigReader(const AssetReader& values) : m_values(values) {}

    Rig Read(const Json& json) {
        for (const Json& bone : json.At("bones").elements()) m_rig.bones.push_back(ReadBone(bone));
        for (const Json& slot : json.At("slots").elements()) m_rig.slots.push_back(ReadSlot(slot));
        for (const auto& [name, clip] : json.At("animations").members()) m_rig.clips[name] = ReadClip(name, clip);
        // Moves the rig out, so a reader serves for one call.
        return std::move(m_rig);
    }

private:
    Rig::Bone ReadBone(const Json& json) const {
        Rig::Bone bone{.name = json.At("name").AsString()};
        // The bone being read is not in the list yet, so naming itself or a later bone fails. That
        // keeps parents before children, as `Skeleton::PlaceBones` needs. Without the key the bone
        // is a root.
        if (const Json* parent = json.Find("parent")) bone.parent = IndexOf(m_rig.bones, parent->AsString());
        ReadValue(json, "position", bone.setup.position);
        ReadValue(json, "rotation", bone.setup.rotation);
        ReadValue(json, "scale", bone.setup.scale);
        return bone;
    }

    Rig::Slot ReadSlot(const Json& json) const {
        Rig::Slot slot{.name = json.At("name").AsString(), .bone = IndexOf(m_rig.bones, json.At("bone").AsString())};
        ReadValue(json, "sprite", slot.setup.sprite);
        ReadValue(json, "color", slot.setup.color);
        return slot;
    }

    // Works out the duration as it goes: each curve and event can only lengthen it, until an
    // explicit value has the last word.
    SkeletonClip ReadClip(const std::string& name, const Json& json) const {
        SkeletonClip clip{.name = name};
        for (const auto& [bone, curves] : MembersOf(json, "bones")) {
            clip.bones.push_back({IndexOf(m_rig.bones, bone), ReadCurve<Vector2>(curves, "position", clip),
                                  ReadCurve<float>(curves, "rotation", clip),
                                  ReadCurve<Vector2>(curves, "scale", clip)});
        }
        for (const auto& [slot, curves] : MembersOf(json, "slots")) {
            clip.slots.push_back({IndexOf(m_rig.slots, slot), ReadCurve<Ref<Sprite>>(curves, "sprite", clip),
                                  ReadCurve<Color>(curves, "color", clip)});
        }
        if (const Json* events = json.Find("events")) {
            for (const Json& event : events->elements()) {
                const auto time = m_values.Read<float>(event.At("time"));
                // Inserting at the upper bound keeps the list sorted and leaves events of equal
                // time in file order. Times 0.5, 0.2, 0.5 end as 0.2, then the first 0.5, then the
                // second.
                clip.events.insert(std::ranges::upper_bound(clip.events, time, {}, &AnimationEvent::time),
                                   {event.At("name").AsString(), time});
                clip.duration = std::max(clip.duration, time);
            }
        }
        // Must stay last. An explicit duration replaces the computed one even if it is shorter:
        // keys up to 1.2 with a duration of 1 give a run of 1.
        ReadValue(json, "duration", clip.duration);
        return clip;
    }

    /// Lengthens the clip to the curve's last key.
    template <class T>
    Curve<T> ReadCurve(const Json& json, std::string_view key, SkeletonClip& clip) const {
        const Json* keys = json.Find(key);
        // An empty curve makes `Skeleton::Apply` leave that part of the pose untouched.
        if (!keys) return {};
        Curve<T> curve(*keys, [&](const Json& value) { return m_values.Read<T>(value); });
        clip.duration = std::max(clip.duration, curve.endTime());
        return curve;
    }

    template <class T>
    void ReadValue(const Json& json, std::string_view key, T& value) const {
        // An absent key keeps the member's default, such as a scale of (1, 1) or the colour white.
        if (const Json* member = json.Find(key)) value = m_values.Read<T>(*member);
    }

    static std::span<const Json::Member> MembersOf(const Json& json, std::string_view key) {
        const Json* member = json.Find(key);
        // An absent section yields an empty span, so the caller's loop does nothing. Otherwise the
        // span refers to the JSON's own members and is valid only while that lives.
        return member ? member->members() : std::span<const Json::Member>();
    }

    const AssetReader& m_values;
    Rig m_rig;
};

}  // namespace

Ref<SkeletonData> SkeletonData::FromJson(const Json& json, const AssetReader& reader) {
    return Make<SkeletonData>(RigReader(reader).Read(json));
}

void SkeletonData::Describe(TypeBuilder<SkeletonData>& type) {
    type.Base<Object>();
}

}  // namespace Zarn::Platform
