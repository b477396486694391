/*
 * Mirrors textures and meshes in OpenGL ES objects and draws batches with them. The Bind methods
 * create a copy at its first use, upload what has changed and leave it bound for the calls that
 * follow, so their order matters. Textures are compared by version, meshes by the range of
 * vertices they report as changed. `SetTarget` chooses the frame buffer, and each `Draw` then sets
 * the program, stencil and colour mask it needs. `BeginFrame` drops the copies whose originals are
 * gone.
 */
#include "platform/render/gl/Gpu.h"

#include <algorithm>
#include <string_view>

#include <GLES3/gl3.h>

#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/render/Material.h"
#include "platform/render/text/GlyphAtlas.h"

namespace Zarn::Platform {
namespace {

// Leaves the new texture bound, which the upload functions rely on: they fill whichever texture is
// bound.
GLuint NewTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter wants mipmaps, and without them the texture would count as
    // incomplete. Only level 0 is ever filled here.
    for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
    return name;
}

void UploadImage(const Image& image) {
    // Pixels that do not match the size are not read at all; the texture then gets storage with
    // undefined contents. The product is 64 bits wide, so that large sides do not overflow an int.
    const bool isWhole = std::ssize(image.pixels) == std::int64_t{image.width} * image.height * Image::kBytesPerPixel;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 isWhole ? image.pixels.data() : nullptr);
}

void UploadAtlas(GlyphAtlas& atlas, bool hasNewSize) {
    const int side = atlas.width();
    // Taken even when the whole atlas is uploaded below, or the same rows would be sent again next
    // time.
    const auto [firstRow, endRow] = atlas.TakeChangedRows();
    if (!hasNewSize) {
        // Whole rows are sent, so the data starts at `firstRow * side`: row 8 of an atlas 1024
        // wide starts at byte 8192.
        return glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, side, endRow - firstRow, GL_RED, GL_UNSIGNED_BYTE,
                               atlas.coverage().data() + static_cast<std::ptrdiff_t>(firstRow) * side);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.coverage().data());
    // A one-channel texture would read as (r, 0, 0, 1). This makes it (1, 1, 1, r), so shaders
    // treat it like any other texture.
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B})
        glTexParameteri(GL_TEXTURE_2D, channel, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

// Locations count up from 0 in the order of these calls, and must match those in the vertex source
// of `Program`. The vertex array and the buffer must both be bound before.
void DescribeVertices() {
    GLuint location = 0;
    const auto attribute = [&](GLint size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        // Types other than float are normalized, so a colour byte of 255 reaches the shader as
        // 1.0.
        glVertexAttribPointer(location++, size, type, type != GL_FLOAT, sizeof(Vertex),
                              reinterpret_cast<void*>(offset));
    };
    attribute(3, GL_FLOAT, offsetof(Vertex, position));
    attribute(4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    for (const std::size_t uv :
         {offsetof(Vertex, uv0), offsetof(Vertex, uv1), offsetof(Vertex, uv2), offsetof(Vertex, uv3)})
        attribute(4, GL_FLOAT, uv);
}

void Apply(Stencil stencil) {
    using enum Stencil::Use;
    if (stencil.use == None) return glDisable(GL_STENCIL_TEST);
    glEnable(GL_STENCIL_TEST);
    // A Push at depth 0 raises the stencil from 0 to 1 where it draws. Content at depth 1 then
    // passes only there, and a Pop at depth 1 lowers it to 0 again.
    glStencilFunc(GL_EQUAL, stencil.depth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, stencil.use == Push ? GL_INCR : stencil.use == Pop ? GL_DECR : GL_KEEP);
}

void WriteColor(bool writes) {
    glColorMask(writes, writes, writes, writes);
}

void ClearTo(Color color) {
    // The colour mask applies to clearing too, and the last `Draw` may have left it off.
    WriteColor(true);
    // Targets hold premultiplied colours: red at half alpha is cleared to (0.5, 0, 0, 0.5).
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Unpremultiply(Image& image) {
    for (std::size_t at = 0; at < image.pixels.size(); at += Image::kBytesPerPixel) {
        const int alpha = image.pixels[at + 3];
        // Alpha 0 cannot be divided by, and 255 would change nothing.
        if (alpha == 0 || alpha == 255) continue;
        // A channel of 64 at alpha 128 becomes 127. Additive blending can leave a channel above
        // its alpha, such as 200 at alpha 100, which would give 510; hence the limit of 255.
        for (std::uint8_t& channel : std::span(image.pixels).subspan(at, 3))
            channel = std::min(255, channel * 255 / alpha);
    }
}

bool HasExtension(std::string_view wanted) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint index = 0; index < count; ++index) {
        const GLubyte* name = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index));
        // The whole name is compared, so a longer extension name that merely contains this one
        // does not count.
        if (name && reinterpret_cast<const char*>(name) == wanted) return true;
    }
    return false;
}

/// OpenGL ES has no query of its own for the graphics memory; only some drivers tell it, through an extension.
int GraphicsMegabytes() {
    constexpr GLenum kDedicatedKilobytes = 0x9047;  // From "GL_NVX_gpu_memory_info".
    constexpr int kKilobytesPerMegabyte = 1024;
    // Without the extension the query below would be a GL error, so the answer is 0.
    if (!HasExtension("GL_NVX_gpu_memory_info")) return 0;
    GLint kilobytes = 0;
    glGetIntegerv(kDedicatedKilobytes, &kilobytes);
    return std::max(kilobytes, 0) / kKilobytesPerMegabyte;
}

}  // namespace

// The context must be current and the default shader registered by now, since the result of `Find`
// is used unchecked.
Gpu::Gpu() {
    if (const GLubyte* name = glGetString(GL_RENDERER))
        Device::facts.graphicsName = reinterpret_cast<const char*>(name);
    Device::facts.graphicsMegabytes = GraphicsMegabytes();
    glEnable(GL_BLEND);
    // Rows are uploaded without any padding between them, whatever their width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Batches without a texture sample this single white pixel, so the same shaders serve them.
    m_white.name = NewTexture();
    UploadImage(Image::Filled(1, 1, Color::white()));
    // The default program is kept under null. It serves batches without a material, and
    // `ProgramOf` falls back on it.
    m_programs.try_emplace(nullptr, *Shader::Find(Shader::kDefault));
}

void Gpu::BeginFrame() {
    m_drawCalls = 0;
    // A weak pointer that no longer locks means the texture was freed; one that is not alive was
    // destroyed while something still refers to it. Deleting the name 0 does nothing, so copies
    // without a frame buffer need no test.
    std::erase_if(m_textures, [](const auto& entry) {
        if (const auto original = entry.second.original.lock(); original && original->alive()) return false;
        glDeleteFramebuffers(1, &entry.second.frameBuffer);
        glDeleteRenderbuffers(1, &entry.second.stencil);
        glDeleteTextures(1, &entry.second.name);
        return true;
    });
    std::erase_if(m_meshes, [](const auto& entry) {
        if (entry.first) return false;
        glDeleteVertexArrays(1, &entry.second.layout);
        glDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

void Gpu::SetTarget(const Ref<RenderTexture>& target, std::optional<Color> background) {
    BindFrameBuffer(GL_DRAW_FRAMEBUFFER, target);
    glViewport(0, 0, target->width(), target->height());
    // Mask depths count from 0, so the stencil must be 0 everywhere before the first batch.
    glClear(GL_STENCIL_BUFFER_BIT);
    if (background) ClearTo(*background);
}

void Gpu::Draw(const Batch& batch, const Matrix4x4& toClip) {
    // A range that reaches past the mesh drops the whole batch: first 6 and count 6 need at least
    // 12 vertices.
    if (batch.count == 0 || !batch.mesh || batch.first + batch.count > batch.mesh->size()) return;
    BindMesh(*batch.mesh);
    // Comes before `Use`, which has to tell the shader whether to divide this texture's colours by
    // alpha.
    const bool isPremultiplied = BindTexture(batch.texture).isPremultiplied;
    ProgramOf(batch.material ? batch.material->shader() : nullptr).Use(batch, toClip, isPremultiplied);
    Apply(batch.stencil);
    WriteColor(batch.writesColor);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++m_drawCalls;
}

void Gpu::Copy(const Ref<Texture>& source, const Ref<RenderTexture>& destination) {
    // OpenGL ES refuses to blit an image onto itself, and there would be nothing to copy.
    if (source == destination) return;
    BindFrameBuffer(GL_DRAW_FRAMEBUFFER, destination);
    CopyToBound(source, destination->width(), destination->height());
}

void Gpu::CopyToWindow(const Ref<RenderTexture>& source) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    CopyToBound(source, source->width(), source->height());
}

// The destination must already be bound for drawing. Blitting replaces pixels without blending,
// and scales them when the sizes differ.
void Gpu::CopyToBound(const Ref<Texture>& source, int width, int height) {
    BindFrameBuffer(GL_READ_FRAMEBUFFER, &*source);
    glBlitFramebuffer(0, 0, source->width(), source->height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

Image Gpu::Read(const Ref<RenderTexture>& source) {
    Image image{source->width(), source->height(), {}};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * Image::kBytesPerPixel);
    BindFrameBuffer(GL_READ_FRAMEBUFFER, source);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // The rows arrive bottom first and premultiplied; only the colours are converted here.
    Unpremultiply(image);
    return image;
}

Gpu::TextureCopy& Gpu::BindTexture(const Ref<Texture>& texture) {
    // The first use inserts an empty copy, whose name of 0 marks it as not yet made.
    TextureCopy& copy = texture ? m_textures[texture->id()] : m_white;
    if (copy.name == 0) copy.name = NewTexture();
    glBindTexture(GL_TEXTURE_2D, copy.name);
    // Comes after binding, because `Upload` writes to the bound texture.
    if (texture && copy.version != texture->version()) Upload(*texture, copy);
    return copy;
}

void Gpu::Upload(Texture& texture, TextureCopy& copy) {
    if (auto* atlas = dynamic_cast<GlyphAtlas*>(&texture)) {
        // A new copy has a side of 0, so its first upload always allocates the storage. Later ones
        // send only rows until the atlas grows.
        UploadAtlas(*atlas, copy.side != atlas->width());
        copy.side = atlas->width();
    } else if (dynamic_cast<RenderTexture*>(&texture)) {
        // Gives the texture storage and a transparent start; afterwards only drawing and copying
        // fill it.
        UploadImage(Image::Filled(texture.width(), texture.height(), Color::clear()));
        copy.isPremultiplied = true;
    } else {
        UploadImage(texture.image());
    }
    copy.original = texture.lifetime();
    copy.version = texture.version();
}

void Gpu::BindFrameBuffer(unsigned role, const Ref<Texture>& texture) {
    // Also gives the texture its storage, which must exist before it is attached below. Textures
    // that are only copied from get a frame buffer too, since a blit reads through one.
    TextureCopy& copy = BindTexture(texture);
    if (copy.frameBuffer != 0) return glBindFramebuffer(role, copy.frameBuffer);

    glGenFramebuffers(1, &copy.frameBuffer);
    glBindFramebuffer(role, copy.frameBuffer);
    glFramebufferTexture2D(role, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.name, 0);
    glGenRenderbuffers(1, &copy.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, copy.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, texture->width(), texture->height());
    glFramebufferRenderbuffer(role, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, copy.stencil);
}

void Gpu::BindMesh(const Mesh& mesh) {
    MeshCopy& copy = m_meshes[&mesh];
    if (copy.buffer == 0) {
        glGenBuffers(1, &copy.buffer);
        glGenVertexArrays(1, &copy.layout);
    }
    glBindVertexArray(copy.layout);
    // The vertex array does not remember this binding, and the uploads below need it.
    glBindBuffer(GL_ARRAY_BUFFER, copy.buffer);

    const auto bytes = [](std::size_t vertices) { return static_cast<GLsizeiptr>(vertices * sizeof(Vertex)); };
    Mesh::Range changes = mesh.TakeChanges();
    if (mesh.size() > copy.capacity) {
        // Half as much again is reserved, 150 vertices for a mesh of 100, so a mesh that grows
        // little by little is not reallocated each time.
        copy.capacity = mesh.size() + mesh.size() / 2;
        glBufferData(GL_ARRAY_BUFFER, bytes(copy.capacity), nullptr, GL_DYNAMIC_DRAW);
        DescribeVertices();
        // The new storage holds nothing yet, so all vertices are sent, whatever was reported as
        // changed.
        changes = {0, mesh.size()};
    }
    // An empty range may start at the very end, where there is no vertex to take the address of.
    if (changes.end > changes.first)
        glBufferSubData(GL_ARRAY_BUFFER, bytes(changes.first), bytes(changes.end - changes.first),
                        &mesh.vertices()[changes.first]);
}

// Null is in the map from the constructor on, so it is never dereferenced here. A failed shader
// gets a copy of the default `Program`, which shares its GL name.
const Program& Gpu::ProgramOf(const Shader* shader) {
    // One that does not compile is reported once, and draws like the default one.
    if (!m_programs.contains(shader) && !Guarded([&] { m_programs.try_emplace(shader, *shader); }))
        m_programs.emplace(shader, m_programs.at(nullptr));
    return m_programs.at(shader);
}

}  // namespace Zarn::Platform
