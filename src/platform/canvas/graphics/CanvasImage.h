#pragma once

#include "platform/assets/Sprite.h"
#include "platform/canvas/graphics/Graphic.h"
#include "platform/canvas/layout/Layout.h"

namespace Zarn::Platform {

enum class ImageType { Simple, Sliced, Filled };
/// A fill grows from the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial };

/// Shows a sprite, one pixel of it to a canvas unit, or without one a plain rectangle in its colour.
class CanvasImage : public Graphic, public LayoutSource {
public:
    const Ref<Sprite>& sprite() const { return m_sprite; }
    void set_sprite(Ref<Sprite> sprite) { ChangeSize(m_sprite, std::move(sprite)); }
    ImageType type() const { return m_type; }
    void set_type(ImageType type) { ChangeSize(m_type, type); }
    /// Rounds the plain rectangle. Half the shorter side, or more, makes a pill or a disc.
    float cornerRadius() const { return m_cornerRadius; }
    void set_cornerRadius(float radius) { ChangeLook(m_cornerRadius, radius); }

    /// From 0 to 1: how much of a filled image is drawn.
    float fillAmount() const { return m_fillAmount; }
    void set_fillAmount(float amount);
    FillMethod fillMethod() const { return m_fillMethod; }
    void set_fillMethod(FillMethod method) { ChangeLook(m_fillMethod, method); }
    /// Fills from the other end, or the other way round.
    bool fillReversed() const { return m_fillReversed; }
    void set_fillReversed(bool reversed) { ChangeLook(m_fillReversed, reversed); }

    Ref<Texture> mainTexture() const override { return m_sprite ? m_sprite->texture : nullptr; }
    void SetNativeSize() override;
    LayoutSize Measure(int axis) const override;

    static void Describe(TypeBuilder<CanvasImage>& type);

protected:
    void FillMesh(std::vector<Vertex>& vertices) override;

private:
    Rect FilledPart(const Rect& whole) const;

    Ref<Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1;
    float m_cornerRadius = 0;
    bool m_fillReversed = false;
};

}  // namespace Zarn::Platform
