/*
 * Passes drawing requests on to the one RenderLoop service, which owns the device, the screen
 * texture and the list of sources. Copying and reading take an empty reference to mean the screen
 * and put the loop's screen texture in its place. Without a device, reading gives a black image
 * and copying does nothing.
 */
#include "platform/render/Graphics.h"

#include "platform/base/Files.h"
#include "platform/device/display/Display.h"
#include "platform/device/display/Screen.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/RenderLoop.h"

namespace Zarn::Platform {
namespace {

RenderLoop& Loop() {
    return Engine::Service<RenderLoop>();
}

// The black image has the size of the source or the screen, so callers need no check of their own
// for a device.
Image Read(const Ref<RenderTexture>& source) {
    Gpu* gpu = Loop().gpu();
    if (!gpu) {
        return Image::Filled(source ? source->width() : Screen::width(), source ? source->height() : Screen::height(),
                             Color::black());
    }
    return gpu->Read(source ? source : Loop().screen());
}

}  // namespace

void Graphics::Start() {
    Loop().gpu();
}

bool Graphics::isAvailable() {
    return Display::hasContext();
}

// Duplicates are not filtered: a source added twice is collected twice.
void Graphics::AddSource(const Ref<BatchSource>& source) {
    Loop().sources.push_back(source);
}

// The count is stored when the overlay is drawn, so it stays 0 without a device.
int Graphics::drawCalls() {
    return Loop().drawCalls();
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination) {
    if (Gpu* gpu = Loop().gpu()) gpu->Copy(source, destination ? destination : Loop().screen());
}

Ref<Texture> Graphics::Capture(const Ref<RenderTexture>& source) {
    return Object::Make<Texture>(Read(source));
}

void Graphics::SaveScreenshot(const std::string& file) {
    Files::Write(file, Read(nullptr).ToPng());
}

void Graphics::Describe(TypeBuilder<Graphics>& type) {
    type.StaticProperty("drawCalls", &Graphics::drawCalls).StaticMethod("Blit", &Graphics::Blit);
    type.StaticMethod("Capture", &Graphics::Capture).Defaults(nullptr);
}

}  // namespace Zarn::Platform
