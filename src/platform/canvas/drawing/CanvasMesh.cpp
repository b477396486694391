/*
 * Copies the vertices of a draw list's graphics into one mesh in the root's space and cuts that
 * into batches. Update lays out the slots when the list has a new version, works out the clips,
 * rewrites the slots whose graphic or transform has changed, and forms the batches again if
 * anything did. Slots lie end to end in list order, so the order of the vertices is the drawing
 * order, and a slot that grows has to push the later ones along.
 */
#include "platform/canvas/drawing/CanvasMesh.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasFilter.h"
#include "platform/canvas/CanvasSpace.h"
#include "platform/canvas/graphics/Graphic.h"

namespace Zarn::Platform {
namespace {

// Channels whose bit is missing from `kept` go back to a plain Vertex's values: with kUv1 |
// kNormal, uv2, uv3 and tangent are reset.
void DropChannels(Vertex& vertex, int kept) {
    static constexpr Vertex kPlain;
    if (!(kept & Canvas::kUv1)) vertex.uv1 = kPlain.uv1;
    if (!(kept & Canvas::kUv2)) vertex.uv2 = kPlain.uv2;
    if (!(kept & Canvas::kUv3)) vertex.uv3 = kPlain.uv3;
    if (!(kept & Canvas::kNormal)) vertex.normal = kPlain.normal;
    if (!(kept & Canvas::kTangent)) vertex.tangent = kPlain.tangent;
}

}  // namespace

void CanvasMesh::Update(const DrawList& list, const Node& root) {
    bool changed = std::exchange(m_listVersion, list.version) != list.version;
    if (changed) AssignSlots(list);
    const Matrix4x4 worldToRoot = root.localToWorld().inverse();
    // Vertices are stored relative to the root, so a root that has moved makes all slots stale.
    // The new matrix has to be in place before UpdateClips and Write, which read it.
    const bool rootMoved = std::exchange(m_worldToRoot, worldToRoot) != worldToRoot;
    changed |= UpdateClips(list);

    for (std::size_t index = 0; index < m_slots.size(); ++index) {
        const Slot& slot = m_slots[index];
        const Graphic* graphic = slot.entry.graphic.get();
        if (!graphic) continue;
        if (slot.isWritten && !rootMoved && slot.drawVersion == graphic->drawVersion() &&
            slot.worldVersion == graphic->node()->worldVersion())
            continue;
        Write(index);
        changed = true;
    }
    if (changed) FormBatches();
}

// A graphic that has kept its place in the list and in the mesh keeps its vertices.
void CanvasMesh::AssignSlots(const DrawList& list) {
    m_slots.resize(list.entries.size());
    std::size_t next = 0;
    for (std::size_t index = 0; index < m_slots.size(); ++index) {
        Slot& slot = m_slots[index];
        const DrawList::Entry& entry = list.entries[index];
        // An unchanged entry that now begins elsewhere is reset too, as its vertices lie at the
        // old place. The reset clears isWritten, which makes Update fill the slot.
        if (slot.first != next || slot.entry != entry)
            slot = {.entry = entry, .first = next, .capacity = entry.graphic ? entry.graphic->vertices().size() : 0};
        next += slot.capacity;
    }
    m_mesh.Resize(next);
}

bool CanvasMesh::UpdateClips(const DrawList& list) {
    m_clips.resize(list.clips.size());
    bool changed = false;
    for (std::size_t index = 0; index < m_clips.size(); ++index) {
        const auto& [node, outer] = list.clips[index];
        Rect clip = node ? CanvasSpace::Bounds(node->rect(), m_worldToRoot * node->localToWorld()) : Rect{};
        // Gather lists a mask before those inside it, so the outer clip is already up to date
        // here. A mask from 50 to 150 inside one from 0 to 100 leaves 50 to 100.
        if (outer != DrawList::kNoClip) clip = CanvasSpace::Intersection(clip, m_clips[outer]);
        changed |= std::exchange(m_clips[index], clip) != clip;
    }
    return changed;
}

// Widens one slot by moving the vertices behind it, so the later slots keep their contents and
// need no rewriting. The gap holds leftovers until Write fills the whole slot.
void CanvasMesh::Grow(std::size_t slotIndex, std::size_t capacity) {
    Slot& slot = m_slots[slotIndex];
    const std::size_t extra = capacity - slot.capacity;
    const std::size_t end = slot.first + slot.capacity;
    const std::span<Vertex> tail = m_mesh.Write(end, m_mesh.size() - end + extra);
    std::shift_right(tail.begin(), tail.end(), static_cast<std::ptrdiff_t>(extra));
    slot.capacity = capacity;
    for (Slot& later : std::span(m_slots).subspan(slotIndex + 1)) later.first += extra;
}

void CanvasMesh::Write(std::size_t slotIndex) {
    Slot& slot = m_slots[slotIndex];
    const Graphic& graphic = *slot.entry.graphic;
    const Color tint = graphic.tint() * Color::white().WithAlpha(slot.entry.alpha);
    const std::vector<Vertex>& source = graphic.vertices();
    // One that has grown once is likely to grow again, as a counter does.
    if (source.size() > slot.capacity) Grow(slotIndex, std::max(source.size(), 2 * slot.capacity));

    // A fully transparent graphic keeps its slot but counts no vertices, so FormBatches passes
    // over it.
    slot.count = tint.a > 0 ? source.size() : 0;
    slot.drawVersion = graphic.drawVersion();
    slot.worldVersion = graphic.node()->worldVersion();
    slot.isWritten = true;

    const Matrix4x4 toRoot = m_worldToRoot * graphic.node()->localToWorld();
    const bool isTinted = tint != Color::white();
    const std::span<Vertex> target = m_mesh.Write(slot.first, slot.capacity);
    for (std::size_t index = 0; index < slot.count; ++index) {
        Vertex& vertex = target[index] = source[index];
        vertex.position = toRoot.MultiplyAffine(vertex.position);
        if (isTinted) vertex.color = Color32::From(vertex.color.ToColor() * tint);
        DropChannels(vertex, slot.entry.channels);
    }
    // A batch may run across the rest of the slot, where former vertices would otherwise still be
    // drawn.
    std::ranges::fill(target.subspan(slot.count), Vertex{});

    const CanvasFilter* filter = slot.entry.filter.get();
    // The filter's colour replaces that of the vertex, but the vertex's alpha still scales it: 0.5
    // on 0.5 gives 0.25. So the tint, with the groups' alpha in it, has to be applied first.
    if (const std::optional<Color> paint = filter ? filter->ColorFor(graphic) : std::nullopt) {
        for (Vertex& vertex : target.first(slot.count))
            vertex.color = Color32::From(paint->WithAlpha(paint->a * vertex.color.ToColor().a));
    }
}

Ref<Material> CanvasMesh::MaterialOf(const DrawList::Entry& entry) {
    const CanvasFilter* filter = entry.filter.get();
    Ref<Material> filtered = filter ? filter->MaterialFor(*entry.graphic) : nullptr;
    return filtered ? filtered : entry.graphic->material();
}

void CanvasMesh::FormBatches() {
    m_batches.clear();
    const DrawList::Entry* last = nullptr;
    for (const Slot& slot : m_slots) {
        const DrawList::Entry& entry = slot.entry;
        if (slot.count == 0 || !entry.graphic) continue;
        Ref<Texture> texture = entry.graphic->mainTexture();
        Ref<Material> material = MaterialOf(entry);
        // Only neighbours in the list may join, since merging across another batch would change
        // the drawing order.
        const bool joins = last && last->clip == entry.clip && last->stencil == entry.stencil &&
                           last->writesColor == entry.writesColor && m_batches.back().texture == texture &&
                           m_batches.back().material == material;
        if (!joins) {
            m_batches.push_back(
                {.mesh = &m_mesh,
                 .first = slot.first,
                 .material = std::move(material),
                 .texture = std::move(texture),
                 .stencil = entry.stencil,
                 .writesColor = entry.writesColor,
                 .clip = entry.clip == DrawList::kNoClip ? std::optional<Rect>() : m_clips[entry.clip]});
        }
        // Counts up to the end of this slot's vertices and so takes in the padding before it:
        // slots at 0 and 12 with 6 vertices each give 12 + 6 - 0 = 18.
        m_batches.back().count = slot.first + slot.count - m_batches.back().first;
        last = &entry;
    }
}

}  // namespace Zarn::Platform
