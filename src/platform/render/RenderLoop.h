#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/Gpu.h"
#include "platform/render/world/WorldView.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {

/// The service behind `Graphics`. The screen is a render texture that is copied to the window, so that it can be read
/// back at any time.
class RenderLoop : public EngineService {
public:
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<BatchSource>> sources;

    void Add(Renderer& renderer);

    /// Null without a graphics context.
    Gpu* gpu();
    /// Of the size at which it was last drawn.
    const Ref<RenderTexture>& screen();
    int drawCalls() const { return m_drawCalls; }

    void OnPhase(FramePhase phase) override;

private:
    struct View {
        WorldView world;
        std::array<Ref<RenderTexture>, 2> effectImages;
    };

    void DropWhatHasLeft();
    void Draw(Camera& camera, View& view);
    void DrawOverlay();
    void CollectGroups(const Camera* camera);
    void ReportVisibility();

    std::unique_ptr<Gpu> m_gpu;
    Ref<RenderTexture> m_screen;
    std::vector<Ref<Renderer>> m_renderers;
    std::unordered_map<Ref<Camera>, View> m_views;
    WorldView m_overlay;
    int m_drawCalls = 0;

    // Kept for their memory.
    std::vector<Ref<Camera>> m_drawOrder;
    std::vector<BatchGroup> m_groups;
    std::vector<Ref<Component>> m_effects;
};

}  // namespace Zarn::Platform
