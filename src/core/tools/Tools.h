#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Shell.h"
#include "platform/base/Bytes.h"
#include "platform/base/time/DateTime.h"
#include "platform/reflect/Value.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {
class Animator;
class Camera;
class FileStream;
class SkeletonAnimation;
class TrackEntry;
}  // namespace Zarn::Platform

namespace Zarn {

/// Static functions that the shell and script code share. Each group below has a source file of its own.
class Tools {
public:
    /// The node that a function works from, given as a scene object or as any component of it.
    struct Start {
        Node& node;

        Start(const Component* component) : node(*Ref(const_cast<Component*>(component))->node()) {}
        Start(const Ref<SceneObject>& object) : node(*object->node()) {}
        template <std::derived_from<Component> T>
        Start(const Ref<T>& component) : node(*component->node()) {}
    };

    // Child lookup, layers and tags. Main thread only.

    /// Resolves `childPath` below the nearest node that has it, breadth first and later siblings first. Below an active
    /// node that hit is final even without a `T`; below an inactive one the search goes on.
    template <class T>
    static Ref<T> FindComponent(Start from, std::string_view childPath) {
        return Search(from.node, childPath, [](const Node& node) -> Ref<Component> { return node.GetComponent<T>(); })
            .template As<T>();
    }
    static Ref<Component> FindComponent(const Type& type, Start from, std::string_view childPath);
    static Ref<Node> FindTransform(Start from, std::string_view childPath);
    static Ref<SceneObject> FindSceneObject(Start from, std::string_view childPath);
    static void SetLayer(Start root, int layer, bool changeChildren = true);
    static void SetTag(Start root, const std::string& tag, bool changeChildren = true);

    // UI hit tests. Main thread only.

    /// Whether the UI takes a press at `pos`: always while a panel is opening; otherwise when the pointer is over the
    /// UI and something at `pos` is not tagged "UIRayPenetrate".
    static bool IsBlockedByUI(Vector2 pos);
    /// The topmost UI element at a screen point.
    static Ref<Node> RaycastUI(Vector2 pos);
    // Ray casts and animation. Main thread only.

    /// The node of the nearest flat collider along the ray. `layer` is a mask, with one bit per layer.
    static Ref<Node> Raycast2D(Vector2 origin, Vector2 direction, int layer = -1);
    /// Enables the animator for one run of the state; one that loops leaves it enabled. `onCancel` runs instead of
    /// `onComplete` when the animator is destroyed or deactivated first.
    static void PlaySingleAnim(const Ref<Animator>& anim, const std::string& animName, Action onComplete = {},
                               Action onCancel = {});
    /// Shows the state at a normalised time at once, even on a disabled animator.
    static void GoToAnim(const Ref<Animator>& anim, const std::string& animName, float to);
    /// Plays it alone, from the set-up pose. Null without an initialised skeleton, and after an error, which it logs.
    static std::shared_ptr<TrackEntry> PlaySkeletonAnim(const Ref<SkeletonAnimation>& skeleton, const std::string& name,
                                                        bool isLoop);

    // Digests (32 lowercase hexadecimal digits), time and plain text. Any thread.

    static std::string GetMD5HashFromString(std::string_view str);
    static std::string GetMd5ByBytes(const Bytes& bytes);
    /// The empty text when there is no such file.
    static std::string GetMD5HashFromFile(const std::string& filePath);
    /// From the stream's position to its end.
    static std::string GetMD5HashFromStream(FileStream& stream);
    /// `dt` is a local time. Halves round to the even second.
    static std::int32_t GetUnixTime(DateTime dt);
    static DateTime StampToDateTime(std::int64_t timestamp);
    /// Masks a web address for a log line.
    static std::string ForChangeKeyWord(std::string_view word);
    /// Runs `code`, and logs and returns its duration in milliseconds.
    static double PrintCodeCostTime(const std::string& tag, const Action& code);
    /// Parses lines of key TAB value, ended by LF or CR LF. Nothing else is trimmed; a line without a TAB is out of
    /// range, and a later line of a key wins.
    static std::map<std::string, std::string> SegmentationConfigList(std::string_view content);

    // Texts of the config tables, with composite formatting (see `Format`). Main thread only.

    /// In the current language; nothing for an unknown id.
    static std::optional<std::string> CLText(const std::string& textId, const Values& objs = {});
    /// From the content-text table, which answers an unknown key with the key.
    static std::string CText(const std::string& key, const Values& objs = {});

    // Geometry. Any thread.

    /// Points of a quadratic Bezier curve; `t` is not clamped. The two forms differ only in the last bits.
    static Vector3 GetBezierPoint(float t, Vector3 start, Vector3 center, Vector3 end);
    static Vector3 GetBezier2Point(float t, Vector3 start, Vector3 center, Vector3 end);
    /// Counter-clockwise about z. The same direction gives 360, not 0.
    static float Angle360(Vector3 from_, Vector3 to_);
    static Vector3 RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle);
    // Main thread only.
    static Vector3 ScreenToWorldPoint(const Ref<Camera>& camera, Vector3 screenPos);
    static Vector3 WorldToScreenPoint(const Ref<Camera>& camera, Vector3 worldPos);

    /// An object of the script class of that name; none when there is no such class.
    static Value CreateHotObject(const std::string& className, const Values& p = {});

    static void Describe(TypeBuilder<Tools>& type);

private:
    static Ref<Component> Search(Node& start, std::string_view childPath,
                                 const Callback<Ref<Component>(const Node&)>& pick);

    static void DescribeLookup(TypeBuilder<Tools>& type);
    static void DescribeUI(TypeBuilder<Tools>& type);
    static void DescribeAnimation(TypeBuilder<Tools>& type);
    static void DescribeData(TypeBuilder<Tools>& type);
    static void DescribeTexts(TypeBuilder<Tools>& type);
    static void DescribeScript(TypeBuilder<Tools>& type);
    static void DescribeGeometry(TypeBuilder<Tools>& type);
};

}  // namespace Zarn
