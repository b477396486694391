#pragma once

#include <optional>

#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

class Graphic;

/// Changes how the graphics on and below its object are drawn while it is on, without touching them: a graphic made,
/// rebuilt or moved below it later is drawn so too, and each is drawn as before once no filter above it is on. Of
/// several that are on, the nearest applies. It applies whether or not the component is enabled.
class CanvasFilter : public Component {
public:
    virtual bool isFiltering() const = 0;
    /// The material to draw `graphic` with in the place of its own, or null for its own.
    virtual Ref<Material> MaterialFor(const Graphic& graphic) const = 0;
    /// A colour that takes the place of the colour of `graphic`'s vertices, whose alpha multiplies theirs.
    virtual std::optional<Color> ColorFor(const Graphic&) const { return std::nullopt; }

    /// Rises whenever what the above give may have changed.
    std::uint32_t version() const { return m_version; }

    /// The first filter of `node`'s object that is on, or null.
    static CanvasFilter* Find(const Node& node);

    static void Describe(TypeBuilder<CanvasFilter>& type);

protected:
    /// After anything that changes what the above give.
    void Refilter();
    void OnDestroyed() override { Refilter(); }

private:
    std::uint32_t m_version = 0;
};

}  // namespace Zarn::Platform
