#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/base/maths/Matrix4x4.h"
#include "platform/base/maths/Rect.h"

namespace Zarn::Platform {

class Camera;
class Material;
class Mesh;
class Texture;

/// Masks of any shape, nested up to 255 deep. A mask's shape is drawn with `Push` at the depth that it lies in, what
/// it masks with `Inside` one deeper, and then its shape again with `Pop` at that deeper depth.
struct Stencil {
    enum class Use : std::uint8_t {
        None,
        Inside,  ///< Draws only where the stencil holds `depth`.
        Push,    ///< Likewise, and raises the stencil wherever the result is not transparent.
        Pop,     ///< Likewise, and lowers it.
    };

    Use use = Use::None;
    std::uint8_t depth = 0;

    bool operator==(const Stencil&) const = default;
};

/// One draw call: a run of a mesh's vertices with one material and one texture.
struct Batch {
    const Mesh* mesh = nullptr;
    std::size_t first = 0;
    std::size_t count = 0;
    Ref<Material> material;  ///< None is the default material.
    Ref<Texture> texture;    ///< None is plain white.
    Stencil stencil;
    bool writesColor = true;   ///< Off for a mask's shape that is not to be seen.
    std::optional<Rect> clip;  ///< In the space of the vertices.
};

/// Batches that are drawn one after another, and sorted as one among the other groups and the scene's renderers: by
/// sorting order, then from far to near, then in the order of their adding.
struct BatchGroup {
    std::span<const Batch> batches;  ///< They and their meshes stay as they are until the frame is drawn.
    Matrix4x4 transform;             ///< From the vertices to the world; its origin gives the distance.
    int sortingOrder = 0;
};

/// Something other than a `Renderer` that draws, such as the canvases; see `Graphics::AddSource`.
class BatchSource : public Tracked {
public:
    /// Adds what `camera` sees. After the last camera it is asked for the overlay, with no camera: there the world's
    /// x and y are screen pixels. It is not called without a graphics context, and must not run game code.
    virtual void Collect(const Camera* camera, std::vector<BatchGroup>& groups) = 0;
};

}  // namespace Zarn::Platform
