#include "platform/base/Symbols.h"

#include <array>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"

namespace Zarn::Platform {
namespace {

constexpr int kMaxFrames = 24;

std::string Demangle(const char* symbol) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : symbol;
}

std::string DescribeFrame(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0) return "?";
    if (info.dli_sname) return Demangle(info.dli_sname);
    return Format("{0}+0x{1:x}", info.dli_fname, static_cast<char*>(address) - static_cast<char*>(info.dli_fbase));
}

}  // namespace

std::string ClassName(const std::type_info& type) {
    return Strings::Replace(Demangle(type.name()), "::", ".");
}

std::string CaptureStackTrace() {
    std::array<void*, kMaxFrames> frames{};
    const int count = backtrace(frames.data(), kMaxFrames);
    std::string text;
    for (int frame = 1; frame < count; ++frame) text += DescribeFrame(frames[frame]) + "\n";
    return text;
}

}  // namespace Zarn::Platform
