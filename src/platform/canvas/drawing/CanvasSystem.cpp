/*
 * Flattens the running canvases into draw lists, and brings their graphics and meshes up to date
 * in the layout phase. Adding or removing a canvas and MarkOrderDirty set a flag, upon which
 * RefreshOrder gathers the root canvases anew, parents before children, so that an entry's place
 * in its list is its drawing order. RebuildGraphics and the meshes work from these lists, Collect
 * hands out the batches that a camera sees, and RayCast searches the same lists for what lies
 * under a point.
 */
#include "platform/canvas/drawing/CanvasSystem.h"

#include <algorithm>
#include <map>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasFilter.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasSpace.h"
#include "platform/canvas/graphics/Graphic.h"
#include "platform/canvas/graphics/Masks.h"
#include "platform/canvas/layout/Layout.h"
#include "platform/render/Graphics.h"

namespace Zarn::Platform {
namespace {

/// A text may push the glyphs of those built before it out of the font's texture, so that they need another round.
constexpr int kMaxRebuildRounds = 4;
// A mask at this depth is treated as a plain graphic, so that depth + 1 still fits the eight bits
// it is stored in.
constexpr int kMaxStencilDepth = 255;

DrawList::Entry EntryFor(Graphic& graphic, DrawList::Entry inherited) {
    inherited.graphic = &graphic;
    if (!graphic.maskable()) {
        inherited.clip = DrawList::kNoClip;
        inherited.stencil = {};
    }
    return inherited;
}

bool IsHit(const Graphic& graphic, const Canvas& canvas, Vector2 point, const Ref<Camera>& camera) {
    if (!graphic.raycastTarget || !CanvasSpace::Contains(*graphic.rectNode(), point, camera)) return false;
    // The walk ends at the canvas that owns the list, because Gather drops the masks beyond it as
    // well.
    for (const Node* at = graphic.node().get(); at && graphic.maskable(); at = at->parent().get()) {
        const auto* mask = FindRunning<CanvasMask>(*at);
        if (mask && !CanvasSpace::Contains(*mask->rectNode(), point, camera)) return false;
        if (canvas.node() == at) break;
    }
    return true;
}

// A canvas without an event camera ranks behind those with one, and the sorting order decides
// between equal depths.
std::pair<float, int> DrawRank(const Ref<Canvas>& canvas) {
    const Ref<Camera> camera = canvas->eventCamera();
    return {camera ? camera->depth : std::numeric_limits<float>::max(), canvas->sortingOrder()};
}

}  // namespace

CanvasSystem::CanvasSystem() {
    Graphics::AddSource(this);
}

void CanvasSystem::Add(Canvas& canvas) {
    m_running.emplace_back(&canvas);
    m_isOrderDirty = true;
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase(m_running, &canvas);
    m_isOrderDirty = true;
}

void CanvasSystem::MarkOrderDirty() {
    if (CanvasSystem* system = Engine::FindService<CanvasSystem>()) system->m_isOrderDirty = true;
}

void CanvasSystem::OnPhase(FramePhase phase) {
    // Early too, so that the frame's game code sees a new screen size.
    if (phase == FramePhase::Pointer) FitToScreen();
    if (phase != FramePhase::Layout) return;

    FitToScreen();
    Engine::Service<Layout>().Flush();
    RefreshOrder();
    RebuildGraphics();
    // The lists were held still during the rebuilding, so what game code changed meanwhile is
    // gathered here, before the meshes read them.
    RefreshOrder();
    for (const Ref<Canvas>& canvas : m_sorted)
        canvas->m_mesh.Update(canvas->m_drawList, *canvas->m_drawList.root->node());
}

void CanvasSystem::FitToScreen() {
    // By position: a new size runs the callbacks of everything on the canvas.
    for (std::size_t index = 0; index < m_running.size(); ++index) {
        if (Canvas* canvas = m_running[index].get()) canvas->FitToScreen();
    }
}

void CanvasSystem::RefreshOrder() {
    // The rebuilding is tested first, so that the dirty flag survives it and a later call does the
    // work.
    if (m_isRebuilding || !std::exchange(m_isOrderDirty, false)) return;
    m_sorted.clear();
    for (const Ref<Canvas>& canvas : m_running) {
        if (canvas && canvas->isRoot()) Gather(*canvas->node(), nullptr, {});
    }
}

void CanvasSystem::BeginList(Canvas& canvas, const Canvas* outer) {
    DrawList& list = canvas.m_drawList;
    list.root = outer ? outer->m_drawList.root : &canvas;
    list.entries.clear();
    list.clips.clear();
    ++list.version;
    m_sorted.emplace_back(&canvas);
}

void CanvasSystem::Gather(const Node& node, Canvas* owner, DrawList::Entry inherited) {
    if (!node.sceneObject()->activeInHierarchy()) return;
    if (const Ref<Canvas> canvas = node.GetComponent<Canvas>()) {
        if (!canvas->isActiveAndEnabled()) return;
        inherited.channels = canvas->extraChannels();
        // A nested canvas that does not override sorting adds to its owner's list, though its own
        // extraChannels hold from here down.
        if (!owner || canvas->overrideSorting()) {
            BeginList(*canvas, owner);
            owner = canvas.get();
            // Clip numbers count within one list, so the outer ones would mean other masks here.
            // Alpha, filter and raycast blocking do carry over.
            inherited.clip = DrawList::kNoClip;
            inherited.stencil = {};
        }
    }
    if (const auto* group = FindRunning<CanvasGroup>(node)) {
        // Nested groups multiply, so 0.5 inside 0.5 leaves 0.25, while a single group that does
        // not block raycasts settles it for all below.
        inherited.alpha *= group->alpha();
        inherited.blocksRaycasts &= group->blocksRaycasts();
    }
    if (CanvasFilter* filter = CanvasFilter::Find(node)) {
        inherited.filter = filter;
        inherited.filterVersion = filter->version();
    }

    DrawList& list = owner->m_drawList;
    auto* graphic = FindRunning<Graphic>(node);
    const std::uint8_t depth = inherited.stencil.depth;
    const auto* stencil = graphic && depth < kMaxStencilDepth ? FindRunning<StencilMask>(node) : nullptr;
    DrawList::Entry own = graphic ? EntryFor(*graphic, inherited) : inherited;
    // A first mask pushes at depth 0, its children are drawn inside 1, and it pops at 1. A mask
    // among those children pushes at 1 and holds its own at 2.
    if (stencil) {
        own.stencil = {Stencil::Use::Push, depth};
        own.writesColor = stencil->showGraphic();
        inherited.stencil = {Stencil::Use::Inside, static_cast<std::uint8_t>(depth + 1)};
    }
    if (graphic) list.entries.push_back(own);
    // The node's own entry is already listed, so a mask cuts what is below it and not its own
    // graphic.
    if (const auto* mask = FindRunning<RectMask>(node)) {
        list.clips.push_back({mask->rectNode(), inherited.clip});
        inherited.clip = static_cast<int>(list.clips.size()) - 1;
    }

    for (const Ref<Node>& child : node.children()) Gather(*child, owner, inherited);

    // Lists the mask's graphic again after everything below it, to take back the push. It writes
    // no colour, and blocks no raycasts lest it be hit twice.
    if (stencil) {
        own.stencil = {Stencil::Use::Pop, inherited.stencil.depth};
        own.writesColor = own.blocksRaycasts = false;
        list.entries.push_back(own);
    }
}

// Mesh effects are game code, so the lists are left as they are meanwhile, and whatever is in them may die.
void CanvasSystem::RebuildGraphics() {
    m_isRebuilding = true;
    bool rebuilt = true;
    // Ends after a round that rebuilds nothing: if B pushes out the glyphs of A, the second round
    // rebuilds A and the third finds nothing to do.
    for (int round = 0; rebuilt && round < kMaxRebuildRounds; ++round) {
        rebuilt = false;
        for (const Ref<Canvas>& canvas : m_sorted) {
            if (!canvas) continue;
            const float pixelsPerUnit = canvas->scaleFactor();
            for (const DrawList::Entry& entry : canvas->m_drawList.entries) {
                if (Graphic* graphic = entry.graphic.get()) rebuilt |= graphic->RebuildIfNeeded(pixelsPerUnit);
            }
        }
    }
    m_isRebuilding = false;
}

void CanvasSystem::Collect(const Camera* camera, std::vector<BatchGroup>& groups) {
    for (const Ref<Canvas>& canvas : m_sorted) {
        const Canvas* root = canvas ? canvas->m_drawList.root.get() : nullptr;
        // The mesh is in the root's space, so the root gives the matrix and the visibility, while
        // the sorting order is the canvas's own.
        if (root && root->IsSeenBy(camera))
            groups.push_back({canvas->m_mesh.batches(), root->node()->localToWorld(), canvas->sortingOrder()});
    }
}

std::vector<Ref<Graphic>> CanvasSystem::RayCast(Vector2 screenPoint) {
    RefreshOrder();
    // Canvases of equal rank keep the order in which they were inserted, which is that of the
    // gathering.
    std::multimap<std::pair<float, int>, Ref<Canvas>> canvases;
    for (const Ref<Canvas>& canvas : m_sorted) {
        if (canvas && FindRunning<CanvasRayCaster>(*canvas->node())) canvases.emplace(DrawRank(canvas), canvas);
    }

    std::vector<Ref<Graphic>> hits;
    for (const auto& [rank, canvas] : canvases) {
        const Ref<Camera> camera = canvas->eventCamera();
        for (const DrawList::Entry& entry : canvas->m_drawList.entries) {
            if (entry.blocksRaycasts && entry.graphic && IsHit(*entry.graphic, *canvas, screenPoint, camera))
                hits.push_back(entry.graphic);
        }
    }
    // Hits were found from bottom to top, and callers get the topmost first.
    std::ranges::reverse(hits);
    return hits;
}

}  // namespace Zarn::Platform
