#pragma once

#include <optional>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/gl/Program.h"

namespace Zarn::Platform {

/// The graphics device: it keeps a copy of each texture and mesh for as long as that lives, and draws with them. It
/// needs the context while it is used; whatever it still holds at the end goes with the context.
class Gpu {
public:
    Gpu();

    /// Frees the copies of what has been destroyed, and starts counting draw calls anew.
    void BeginFrame();
    int drawCalls() const { return m_drawCalls; }

    /// Where `Draw` draws, until any other call. Clears the stencil, and the colour if one is given.
    void SetTarget(const Ref<RenderTexture>& target, std::optional<Color> background);
    void Draw(const Batch& batch, const Matrix4x4& toClip);

    void Copy(const Ref<Texture>& source, const Ref<RenderTexture>& destination);
    void CopyToWindow(const Ref<RenderTexture>& source);
    Image Read(const Ref<RenderTexture>& source);

private:
    struct TextureCopy {
        std::weak_ptr<const Lifetime> original;  ///< Not a `Ref`, which would keep an unused asset loaded.
        unsigned name = 0;
        unsigned frameBuffer = 0;
        unsigned stencil = 0;
        std::uint32_t version = 0;
        int side = 0;  ///< Of a glyph atlas.
        bool isPremultiplied = false;
    };

    struct MeshCopy {
        unsigned buffer = 0;
        unsigned layout = 0;
        std::size_t capacity = 0;
    };

    // Each brings its copy up to date, and binds it.
    TextureCopy& BindTexture(const Ref<Texture>& texture);
    void BindFrameBuffer(unsigned role, const Ref<Texture>& texture);
    void BindMesh(const Mesh& mesh);

    static void Upload(Texture& texture, TextureCopy& copy);
    const Program& ProgramOf(const Shader* shader);
    void CopyToBound(const Ref<Texture>& source, int width, int height);

    std::unordered_map<std::int64_t, TextureCopy> m_textures;  ///< By id.
    std::unordered_map<Ref<const Mesh>, MeshCopy> m_meshes;
    std::unordered_map<const Shader*, Program> m_programs;
    TextureCopy m_white;
    int m_drawCalls = 0;
};

}  // namespace Zarn::Platform
