#pragma once

#include <vector>

#include "platform/assets/Texture.h"
#include "platform/canvas/CanvasElement.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Zarn::Platform {

class Canvas;

/// Base of what a canvas draws and the pointer hits. Its mesh is kept until something marks it dirty.
class Graphic : public CanvasElement {
public:
    /// Whether the pointer hits it, anywhere in its rectangle.
    bool raycastTarget = true;

    Color color() const { return m_color; }
    void set_color(Color color) { ChangeLook(m_color, color); }
    /// None is the default material.
    const Ref<Material>& material() const { return m_material; }
    void set_material(Ref<Material> material);
    /// Whether the masks above it apply.
    bool maskable() const { return m_maskable; }
    void set_maskable(bool maskable);
    /// Multiplies the finished mesh, so changing it rebuilds nothing. Controls show their state with it.
    Color tint() const { return m_tint; }
    void set_tint(Color tint);

    /// The nearest canvas on or above its object.
    Ref<Canvas> canvas() const;
    /// None is plain white.
    virtual Ref<Texture> mainTexture() const { return nullptr; }
    /// Gives the rectangle the size of what it shows, if that has one.
    virtual void SetNativeSize() {}

    void SetVerticesDirty() { m_isDirty = true; }
    /// The triangles as last built, mesh effects included, in the node's own space.
    const std::vector<Vertex>& vertices() const { return m_vertices; }
    /// Changes with the vertices, the tint and the material.
    std::uint32_t drawVersion() const { return m_drawVersion; }
    /// For the canvas, once the layout is settled. True when it did rebuild.
    bool RebuildIfNeeded(float pixelsPerUnit);

    static void Describe(TypeBuilder<Graphic>& type);

protected:
    /// Appends triangles to the empty list.
    virtual void FillMesh(std::vector<Vertex>& vertices) = 0;
    /// Whether something that the mesh was made from has changed behind its back.
    virtual bool IsStale() const { return false; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;
    void OnRectChanged() override { SetVerticesDirty(); }

    bool isDirty() const { return m_isDirty; }
    /// Of the canvas that last drew it.
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    void Resize(Vector2 size);
    void MarkLayoutDirty();

    template <class T>
    void ChangeLook(T& setting, T value) {
        if (setting == value) return;
        setting = std::move(value);
        SetVerticesDirty();
    }
    /// For a setting that also changes the room that the graphic asks for.
    template <class T>
    void ChangeSize(T& setting, T value) {
        if (setting == value) return;
        setting = std::move(value);
        SetVerticesDirty();
        MarkLayoutDirty();
    }

private:
    Color m_color = Color::white();
    Color m_tint = Color::white();
    Ref<Material> m_material;
    std::vector<Vertex> m_vertices;
    std::uint32_t m_drawVersion = 0;
    float m_pixelsPerUnit = 1;
    bool m_maskable = true;
    bool m_isDirty = true;
};

/// Rewrites the mesh of the graphic on its object whenever that is rebuilt. Several apply in their order. The hook is
/// also called while the effect is disabled; what that means is the effect's business.
class MeshEffect : public CanvasElement {
public:
    Ref<Graphic> graphic() const { return GetComponent<Graphic>(); }
    virtual void ModifyMesh(std::vector<Vertex>& vertices) = 0;

    static void Describe(TypeBuilder<MeshEffect>& type);

protected:
    void OnEnabled() override { MarkGraphicDirty(); }
    void OnDisabled() override { MarkGraphicDirty(); }
    void OnDestroyed() override { MarkGraphicDirty(); }

    void MarkGraphicDirty();
};

}  // namespace Zarn::Platform
