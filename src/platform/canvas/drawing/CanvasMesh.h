#pragma once

#include <span>
#include <vector>

#include "platform/canvas/drawing/DrawList.h"
#include "platform/render/Mesh.h"

namespace Zarn::Platform {

/// The graphics of a draw list as one mesh, in the root canvas's space, and the fewest batches that draw it in order.
/// Each graphic has a slot in the mesh, so one that changes is rewritten alone.
class CanvasMesh {
public:
    void Update(const DrawList& list, const Node& root);
    std::span<const Batch> batches() const { return m_batches; }

private:
    struct Slot {
        DrawList::Entry entry;
        std::size_t first = 0;
        std::size_t capacity = 0;
        std::size_t count = 0;  ///< The rest of the slot is triangles without area.
        std::uint32_t drawVersion = 0;
        std::uint32_t worldVersion = 0;
        bool isWritten = false;
    };

    void AssignSlots(const DrawList& list);
    bool UpdateClips(const DrawList& list);
    void Grow(std::size_t slotIndex, std::size_t capacity);
    void Write(std::size_t slotIndex);
    void FormBatches();
    static Ref<Material> MaterialOf(const DrawList::Entry& entry);

    Mesh m_mesh;
    std::vector<Slot> m_slots;
    std::vector<Rect> m_clips;
    std::vector<Batch> m_batches;
    Matrix4x4 m_worldToRoot;
    std::uint32_t m_listVersion = 0;
};

}  // namespace Zarn::Platform
