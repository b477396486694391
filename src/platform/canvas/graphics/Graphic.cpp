/*
 * Keeps the triangles of a graphic between frames and reports what has changed. The dirty flag
 * asks for a new mesh, MarkOrderDirty for a new drawing order, and Layout::MarkDirty for a new
 * layout. The draw version rises with the mesh, tint or material, so a reader can notice a change
 * without comparing vertices.
 */
#include "platform/canvas/graphics/Graphic.h"

#include "platform/base/Log.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/drawing/CanvasSystem.h"
#include "platform/canvas/layout/Layout.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void Graphic::set_material(Ref<Material> material) {
    m_material = std::move(material);
    ++m_drawVersion;
}

void Graphic::set_maskable(bool maskable) {
    if (std::exchange(m_maskable, maskable) != maskable) CanvasSystem::MarkOrderDirty();
}

void Graphic::set_tint(Color tint) {
    if (std::exchange(m_tint, tint) != tint) ++m_drawVersion;
}

Ref<Canvas> Graphic::canvas() const {
    return sceneObject()->GetComponentInParent<Canvas>();
}

// The flag is cleared before the build, so a graphic that is marked dirty while building is built
// again at the next call. The scale is stored first as well, because FillMesh may read it through
// pixelsPerUnit().
bool Graphic::RebuildIfNeeded(float pixelsPerUnit) {
    if (!m_isDirty && pixelsPerUnit == m_pixelsPerUnit && !IsStale()) return false;
    m_isDirty = false;
    m_pixelsPerUnit = pixelsPerUnit;
    ++m_drawVersion;
    m_vertices.clear();

    const auto build = [this] {
        FillMesh(m_vertices);
        // Object and component count are read anew in each round, since an effect's code may add
        // or remove components, which would invalidate iterators.
        for (std::size_t index = 0; sceneObject() && index < sceneObject()->components().size(); ++index) {
            auto* effect = dynamic_cast<MeshEffect*>(sceneObject()->components()[index].get());
            if (effect) effect->ModifyMesh(m_vertices);
        }
    };
    Guarded(build, LogKind::Exception);
    // A loose vertex would shift the triangles of every graphic after this one.
    m_vertices.resize(m_vertices.size() - m_vertices.size() % 3);
    return true;
}

void Graphic::OnEnabled() {
    SetVerticesDirty();
    OnParentChanged();
}

void Graphic::OnDisabled() {
    OnParentChanged();
}

// Enabling and disabling come through here too. Unlike MarkLayoutDirty it does not ask whether the
// graphic is active, so the layout is also marked when one is switched off.
void Graphic::OnParentChanged() {
    CanvasSystem::MarkOrderDirty();
    Layout::MarkDirty(*node());
}

void Graphic::MarkLayoutDirty() {
    if (isActiveAndEnabled()) Layout::MarkDirty(*node());
}

// The anchors are brought together first, so that the size delta is the whole size and not an
// addition to a stretched one.
void Graphic::Resize(Vector2 size) {
    rectNode()->set_anchorMax(rectNode()->anchorMin());
    rectNode()->set_sizeDelta(size);
}

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Base<CanvasElement>()
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Property("color", &Graphic::color, &Graphic::set_color)
        .Property("material", &Graphic::material, &Graphic::set_material)
        .Property("maskable", &Graphic::maskable, &Graphic::set_maskable)
        .Property("canvas", &Graphic::canvas)
        .Method("SetNativeSize", &Graphic::SetNativeSize)
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty);
}

// An effect may sit on an object without a graphic; then there is nothing to rebuild.
void MeshEffect::MarkGraphicDirty() {
    if (const Ref<Graphic> target = graphic()) target->SetVerticesDirty();
}

void MeshEffect::Describe(TypeBuilder<MeshEffect>& type) {
    type.Base<CanvasElement>().Property("graphic", &MeshEffect::graphic);
}

}  // namespace Zarn::Platform
