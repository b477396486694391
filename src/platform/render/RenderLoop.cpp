/*
 * Draws each frame in the Render phase: it drops what is gone, draws the cameras from the lowest
 * depth up, adds the overlay, copies the screen texture to the window and tells the renderers
 * whether they were seen. Each camera has a View that lasts between frames and holds its world
 * data and two images for effects. Without a device the cameras still look at the renderers, so
 * visibility is reported all the same.
 */
#include "platform/render/RenderLoop.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/device/display/Display.h"
#include "platform/device/display/Screen.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

// The flag keeps a renderer that is disabled and enabled again between two frames from being
// listed twice.
void RenderLoop::Add(Renderer& renderer) {
    if (!std::exchange(renderer.m_isListed, true)) m_renderers.emplace_back(&renderer);
}

// The device is made on the first call that finds a graphics context; until then each call tries
// again.
Gpu* RenderLoop::gpu() {
    if (!m_gpu && Display::hasContext()) m_gpu = std::make_unique<Gpu>();
    return m_gpu.get();
}

const Ref<RenderTexture>& RenderLoop::screen() {
    // An existing texture is not resized here, so it keeps the last drawn picture even after the
    // screen's size has changed.
    if (!m_screen) RenderTexture::Fit(m_screen, Screen::width(), Screen::height());
    return m_screen;
}

void RenderLoop::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    DropWhatHasLeft();
    if (gpu()) {
        m_gpu->BeginFrame();
        RenderTexture::Fit(m_screen, Screen::width(), Screen::height());
        m_gpu->SetTarget(m_screen, Color::black());
    }

    m_drawOrder.clear();
    for (const Ref<Camera>& camera : cameras) {
        const auto depthOf = [](const Ref<Camera>& each) { return each->depth; };
        // Inserting after equal depths keeps the order of enabling: depths 1, 0, 1 are drawn as
        // second, first, third.
        m_drawOrder.insert(std::ranges::upper_bound(m_drawOrder, camera->depth, {}, depthOf), camera);
    }
    for (const Ref<Camera>& camera : m_drawOrder) {
        // Checked again here because drawing an earlier camera runs effects, which may disable or
        // destroy this one.
        if (camera && camera->isActiveAndEnabled())
            Guarded([&] { Draw(*camera, m_views[camera]); }, LogKind::Exception);
    }

    if (m_gpu) DrawOverlay();
    ReportVisibility();
}

void RenderLoop::DropWhatHasLeft() {
    std::erase_if(sources, [](const Ref<BatchSource>& source) { return !source; });
    std::erase_if(m_renderers, [](const Ref<Renderer>& renderer) {
        // Clearing the flag as the renderer leaves the list lets Add list it again later.
        if (renderer) renderer->m_isListed = renderer->isActiveAndEnabled();
        return !renderer || !renderer->m_isListed;
    });
    std::erase_if(m_views, [](const auto& entry) {
        if (entry.first) return false;
        // The view owns these images, so they go when its camera is gone.
        for (const Ref<RenderTexture>& image : entry.second.effectImages) Object::DestroyImmediate(image);
        return true;
    });
}

void RenderLoop::Draw(Camera& camera, View& view) {
    const Matrix4x4 worldToClip = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // This comes before the check for a device because visibility depends on it.
    view.world.Look(camera, worldToClip, m_renderers);
    if (!m_gpu) return;

    m_effects.clear();
    for (const Ref<Component>& component : camera.sceneObject()->components()) {
        if (component->isActiveAndEnabled() && dynamic_cast<IImageEffect*>(&*component)) m_effects.push_back(component);
    }

    const Ref<RenderTexture> output = camera.targetTexture;
    const Ref<RenderTexture> target = output ? output : screen();
    // One effect needs only the first image, as it writes straight to the output; from two on,
    // both are used.
    for (std::size_t index = 0; index < std::min(m_effects.size(), view.effectImages.size()); ++index)
        RenderTexture::Fit(view.effectImages[index], target->width(), target->height());

    std::optional<Color> background;
    if (camera.clearMode == Camera::ClearMode::SolidColor)
        background = output ? camera.backgroundColor : camera.backgroundColor.WithAlpha(1);
    // With nothing cleared, the camera draws over what is already there, so the first effect image
    // must start as a copy of it.
    if (!m_effects.empty() && !background) m_gpu->Copy(target, view.effectImages[0]);
    m_gpu->SetTarget(m_effects.empty() ? target : view.effectImages[0], background);
    CollectGroups(&camera);
    view.world.Draw(*m_gpu, worldToClip, m_groups);

    for (std::size_t index = 0; index < m_effects.size(); ++index) {
        const bool isLast = index + 1 == m_effects.size();
        // The two images take turns: three effects go from 0 to 1, from 1 to 0, and from 0 to the
        // output. The last one gets the camera's own target, which is empty for the screen.
        if (auto* effect = dynamic_cast<IImageEffect*>(m_effects[index].get()))
            effect->OnRenderImage(view.effectImages[index % 2], isLast ? output : view.effectImages[(index + 1) % 2]);
    }
}

void RenderLoop::DrawOverlay() {
    // Flat, so that nothing is cut off for its z.
    const Vector2 size = Screen::size();
    // On a screen 800 wide, x 0 maps to -1 and x 800 to 1.
    const Matrix4x4 pixelsToClip = Matrix4x4::TRS({-1, -1, 0}, {}, {2 / size.x, 2 / size.y, 0});
    // No background is given, so the cameras' picture stays beneath the overlay.
    m_gpu->SetTarget(screen(), std::nullopt);
    CollectGroups(nullptr);
    m_overlay.Draw(*m_gpu, pixelsToClip, m_groups);
    m_drawCalls = m_gpu->drawCalls();

    if (!Display::hasWindow()) return;
    m_gpu->CopyToWindow(m_screen);
    Display::Present();
}

void RenderLoop::CollectGroups(const Camera* camera) {
    m_groups.clear();
    // A source must not add another one while it is being collected, as that could move the list
    // under this loop.
    for (const Ref<BatchSource>& source : sources) {
        if (source) source->Collect(camera, m_groups);
    }
}

void RenderLoop::ReportVisibility() {
    // By position: a listener may enable further renderers.
    for (std::size_t index = 0, count = m_renderers.size(); index < count; ++index) {
        // Reading the mark also clears it, so each frame starts unseen. Renderers that a listener
        // adds wait for the next frame.
        if (Renderer* renderer = m_renderers[index].get())
            renderer->SetVisible(std::exchange(renderer->m_isSeen, false) && renderer->isActiveAndEnabled());
    }
}

}  // namespace Zarn::Platform
