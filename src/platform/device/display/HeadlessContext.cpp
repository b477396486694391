/*
 * Makes an OpenGL ES 3 context current through EGL's surfaceless platform and releases it on
 * destruction. There is no default frame buffer, so drawing has to go to frame buffer objects.
 */
#include "platform/device/display/HeadlessContext.h"

#include <array>

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/base/Errors.h"
#include "platform/base/text/Format.h"

namespace Zarn::Platform {
namespace {

[[noreturn]] void Fail() {
    throw InvalidOperationError(Format("There is no graphics driver to draw with (EGL error {0:X}).", eglGetError()));
}

// Never terminated: that would unload the driver, which is slow to load again and leaks when it goes.
EGLDisplay SurfacelessDisplay() {
    // EGL returns the same display for the same arguments, and initialising it again changes
    // nothing, so the destructor can call this too.
    const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    return eglInitialize(display, nullptr, nullptr) ? display : EGL_NO_DISPLAY;
}

}  // namespace

HeadlessContext::HeadlessContext() {
    const EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY || !eglBindAPI(EGL_OPENGL_ES_API)) Fail();

    // Pairs of name and value, ended by `EGL_NONE`.
    constexpr std::array<EGLint, 3> kAttributes{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    m_context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes.data());
    if (!m_context || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context)) Fail();
}

HeadlessContext::~HeadlessContext() {
    const EGLDisplay display = SurfacelessDisplay();
    // Unbound first, since EGL puts off destroying a context that is still current.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, m_context);
}

}  // namespace Zarn::Platform
