#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/collections/ILDictionary.h"
#include "platform/render/Camera.h"
#include "ui/panels/UI2DRawImage.h"

namespace Zarn {

/// The UI manager's 2D views. Each engine layer has one texture of the screen's size, which its camera draws into and
/// its images show.
class RenderViews {
public:
    using CameraTable = ILDictionary<int, Ref<Camera>>;

    const std::shared_ptr<CameraTable>& cameras() const { return m_cameras; }
    Ref<Camera> CameraOf(int layer) const;

    /// Takes the active cameras on and below `group`.
    void AddCameras(const SceneObject& group);
    void AddImage(const Ref<UI2DRawImage>& image);
    void RemoveImage(const Ref<UI2DRawImage>& image);
    /// Gives cameras, and then images, textures of the screen's present size.
    void Retarget();

private:
    Ref<RenderTexture> TextureOf(int layer);

    std::shared_ptr<CameraTable> m_cameras = std::make_shared<CameraTable>();
    std::map<int, Ref<RenderTexture>> m_textures;
    std::vector<Ref<UI2DRawImage>> m_images;
};

}  // namespace Zarn
