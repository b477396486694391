#pragma once

#include <vector>

#include "platform/canvas/drawing/DrawList.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {

/// Brings the running canvases up to date at the end of each frame (size, layout, order, meshes), hands them to the
/// renderer, and knows what lies under a screen point. Main thread only.
class CanvasSystem : public EngineService, public BatchSource {
public:
    CanvasSystem();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// A graphic, mask, group or canvas has come, gone, moved in the tree or changed what it passes down.
    static void MarkOrderDirty();

    /// The ray-cast targets under the point, topmost first.
    std::vector<Ref<Graphic>> RayCast(Vector2 screenPoint);

    void OnPhase(FramePhase phase) override;
    void Collect(const Camera* camera, std::vector<BatchGroup>& groups) override;

private:
    void FitToScreen();
    void RefreshOrder();
    void Gather(const Node& node, Canvas* owner, DrawList::Entry inherited);
    void BeginList(Canvas& canvas, const Canvas* outer);
    void RebuildGraphics();

    std::vector<Ref<Canvas>> m_running;
    std::vector<Ref<Canvas>> m_sorted;  ///< Those that are sorted by themselves, in tree order.
    bool m_isOrderDirty = false;
    bool m_isRebuilding = false;
};

}  // namespace Zarn::Platform
