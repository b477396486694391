#pragma once

#include <string>

#include "platform/base/Ref.h"
#include "platform/base/maths/Rect.h"
#include "platform/reflect/Type.h"

namespace Zarn::Platform {

class BatchSource;
class RenderTexture;
class Texture;

/// Drawing, which happens at the end of every frame: the cameras by their depth, then the overlay. Without a graphics
/// context (see `Display`) the cameras still report what they see, and nothing is drawn. Main thread only.
class Graphics {
public:
    /// Draws from now on, even with no camera and no source, and notes the graphics device among the device facts.
    static void Start();
    /// Whether there is a graphics context.
    static bool isAvailable();

    /// It is asked in every frame, until it is destroyed.
    static void AddSource(const Ref<BatchSource>& source);

    /// How many draw calls the last frame took.
    static int drawCalls();

    /// Copies the whole of `source` over the whole of `destination`, or over the screen when there is none.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination);
    /// A new texture, which the caller destroys, with the pixels of `source` or, when there is none, those of the
    /// screen as it was last drawn. Without a graphics context they are black.
    static Ref<Texture> Capture(const Ref<RenderTexture>& source = {});
    /// The screen as it was last drawn, as a PNG file.
    static void SaveScreenshot(const std::string& file);

    static void Describe(TypeBuilder<Graphics>& type);
};

}  // namespace Zarn::Platform
