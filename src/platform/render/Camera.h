#pragma once

#include <optional>

#include "platform/base/maths/Color.h"
#include "platform/base/maths/Matrix4x4.h"
#include "platform/scene/Component.h"

namespace Zarn::Platform {

class RenderTexture;

/// A mask has one bit per layer.
constexpr bool MaskHasLayer(int mask, int layer) {
    return (static_cast<unsigned>(mask) >> layer & 1u) != 0;
}

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    /// Where it meets the plane through `point`; nothing when that is behind its origin or nowhere.
    std::optional<Vector3> HitPlane(Vector3 point, Vector3 normal) const;
};

/// A component on a camera's object implements this to come between the camera's image and its output.
class IImageEffect {
public:
    /// Nothing reaches `destination` but what this puts there (`Graphics::Blit`). None stands for the screen.
    virtual void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) = 0;

protected:
    ~IImageEffect() = default;
};

/// Draws the objects of some layers to the screen or to a texture, looking along its node's +z. Main thread only.
class Camera : public Component {
public:
    enum class ClearMode { SolidColor, Nothing };
    static constexpr std::string_view kMainTag = "MainCamera";

    bool orthographic = true;
    float orthographicSize = 5;  ///< Half the height of the view, in world units.
    float fieldOfView = 60;      ///< Vertical, in degrees.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int cullingMask = -1;  ///< One bit per layer.
    float depth = 0;       ///< Cameras draw from the lowest to the highest.
    ClearMode clearMode = ClearMode::SolidColor;
    Color backgroundColor = Color::black();
    Ref<RenderTexture> targetTexture;  ///< None is the screen.

    /// The first running camera whose object has the tag "MainCamera".
    static Ref<Camera> main();
    /// The running cameras, in the order of their enabling.
    static const std::vector<Ref<Camera>>& all();

    bool Sees(int layer) const { return MaskHasLayer(cullingMask, layer); }
    /// Of its target.
    Vector2 pixelSize() const;
    float aspect() const;
    /// The height of the view, in world units, at this distance.
    float ViewHeightAt(float distance) const;

    /// The view matrix; in camera space z points backwards. Once set, it no longer follows the node until it is reset.
    Matrix4x4 worldToCameraMatrix() const;
    void set_worldToCameraMatrix(const Matrix4x4& view) { m_viewOverride = view; }
    void ResetWorldToCameraMatrix() { m_viewOverride.reset(); }
    Matrix4x4 projectionMatrix() const;

    /// A screen point's z is its distance in front of the camera, in world units.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// It starts on the near plane.
    Ray ScreenPointToRay(Vector2 screen) const;

    static void Describe(TypeBuilder<Camera>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::optional<Matrix4x4> m_viewOverride;
};

}  // namespace Zarn::Platform
