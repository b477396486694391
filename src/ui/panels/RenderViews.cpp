/*
 * Pairs cameras with the images that show their output, through one shared texture per layer.
 * `TextureOf` makes a texture on first use and replaces it when the screen size has changed. A
 * replacement destroys the old texture, so `Retarget` goes over the known cameras and images to
 * hand out the new one.
 */
#include "ui/panels/RenderViews.h"

#include "platform/device/display/Screen.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {
namespace {

constexpr int kDepthBits = 8;

}

Ref<Camera> RenderViews::CameraOf(int layer) const {
    // Stays null for a layer that has no camera.
    Ref<Camera> camera;
    m_cameras->TryGetValue(layer, camera);
    return camera;
}

void RenderViews::AddCameras(const SceneObject& group) {
    for (const Ref<Camera>& camera : group.GetComponentsInChildren<Camera>()) {
        const int layer = camera->sceneObject()->layer();
        m_cameras->set_Item(layer, camera);
        camera->clearMode = Camera::ClearMode::SolidColor;
        camera->targetTexture = TextureOf(layer);
        camera->backgroundColor = Color::clear();
    }
}

void RenderViews::AddImage(const Ref<UI2DRawImage>& image) {
    const int layer = image->GetLayer();
    m_images.push_back(image);
    const Ref<RenderTexture> before = m_textures[layer];
    image->SetRenderTexture(TextureOf(layer));
    // The screen can change size while the canvas keeps its own, and then nothing else would replace what was
    // destroyed.
    if (before != m_textures[layer]) Retarget();
}

void RenderViews::RemoveImage(const Ref<UI2DRawImage>& image) {
    // An image that was not added is ignored.
    const auto found = std::ranges::find(m_images, image);
    if (found != m_images.end()) m_images.erase(found);
}

void RenderViews::Retarget() {
    for (int index = 0; index < m_cameras->Count(); ++index) {
        // Cameras and images may be gone by now, so empty references are skipped.
        if (const Ref<Camera> camera = m_cameras->GetValue(index))
            camera->targetTexture = TextureOf(m_cameras->GetKey(index));
    }
    for (const Ref<UI2DRawImage>& image : m_images) {
        if (image) image->SetRenderTexture(TextureOf(image->GetLayer()));
    }
}

Ref<RenderTexture> RenderViews::TextureOf(int layer) {
    // A reference into the map, so the assignment below also stores the new texture.
    Ref<RenderTexture>& texture = m_textures[layer];
    // A 1280 by 720 texture is reused until the screen differs in either dimension.
    if (texture && texture->width() == Screen::width() && texture->height() == Screen::height()) return texture;
    Object::DestroyImmediate(texture);
    return texture = RenderTexture::Create(Screen::width(), Screen::height(), kDepthBits);
}

}  // namespace Zarn
