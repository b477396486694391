/*
 * Turns native stack addresses and mangled symbols into short qualified names.
 * `CaptureStackFrames` looks up an address, demangles its symbol and shortens it with
 * `ReadableName`, which drops arguments first, then trailing qualifiers, then the return type. The
 * order counts: the return type is found by the last blank, and arguments or a trailing " const"
 * would bring blanks of their own.
 */
#include "platform/base/Symbols.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include "platform/base/text/Strings.h"

namespace Zarn::Platform {
namespace {

// Deeper stacks lose their outermost frames.
constexpr int kMaxFrames = 64;
/// Names that only the standard library's and the start-up code's own functions have.
constexpr std::array<std::string_view, 3> kForeignPrefixes{"std::", "__", "_start"};
constexpr std::string_view kOperator = "operator";

std::string Demangle(const char* symbol) {
    // The demangler allocates with `malloc`, hence `free`. It gives null for a name that is not
    // mangled, such as "main", which then comes back unchanged.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : symbol;
}

/// The name with what lies between angle brackets and between parentheses left out, except in operators' names.
std::string WithoutArguments(std::string_view name) {
    std::string kept;
    int depth = 0;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char c = name[at];
        const bool startsWord = at == 0 || name[at - 1] == ':' || name[at - 1] == ' ';
        // An operator's signs are copied before they can count as brackets: "A::operator<(A
        // const&)" gives "A::operator<", and "operator()(int)" keeps its first pair. `at` stops
        // one short because the loop advances it.
        if (depth == 0 && startsWord && name.substr(at).starts_with(kOperator)) {
            constexpr std::string_view kSigns = "<>=!+-*/%^&|~[],";
            std::size_t end = at + kOperator.size();
            if (name.substr(end).starts_with("()")) end += 2;
            while (end < name.size() && kSigns.find(name[end]) != std::string_view::npos) ++end;
            kept += name.substr(at, end - at);
            at = end - 1;
        } else if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            // Below zero, the depth would never match the test for keeping text, and the rest of
            // the name would be lost.
            depth = std::max(depth - 1, 0);
        } else if (depth == 0) {
            kept += c;
        }
    }
    return kept;
}

}  // namespace

std::string ClassName(const std::type_info& type) {
    return Strings::Replace(Demangle(type.name()), "::", ".");
}

std::string ReadableName(std::string_view demangled) {
    std::string name = WithoutArguments(demangled);
    // Qualifiers can stack, so passes repeat until one removes nothing: "void A::F const &" loses
    // " &", then " const", and the return type goes last, leaving "A::F".
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view qualifier : {" const", " volatile", " &&", " &"}) {
            if (!name.ends_with(qualifier)) continue;
            name.resize(name.size() - qualifier.size());
            trimmed = true;
        }
    }
    // What stands before the last blank is the return type.
    if (const std::size_t blank = name.rfind(' '); blank != std::string::npos && !name.ends_with(kOperator))
        name.erase(0, blank + 1);
    return name;
}

std::vector<std::string> CaptureStackFrames() {
    Dl_info program{};
    // The load address of this function's own module tells the program's frames from those of
    // shared libraries.
    dladdr(reinterpret_cast<void*>(&CaptureStackFrames), &program);
    std::array<void*, kMaxFrames> addresses{};
    const int count = backtrace(addresses.data(), kMaxFrames);
    std::vector<std::string> frames;
    // Frame 0 is this function itself.
    for (int frame = 1; frame < count; ++frame) {
        Dl_info info{};
        if (dladdr(addresses[frame], &info) == 0 || !info.dli_sname || info.dli_fbase != program.dli_fbase) continue;
        std::string name = ReadableName(Demangle(info.dli_sname));
        const auto isForeign = [&](std::string_view prefix) { return name.starts_with(prefix); };
        if (name.empty() || std::ranges::any_of(kForeignPrefixes, isForeign)) continue;
        if (frames.empty() || frames.back() != name) frames.push_back(std::move(name));
    }
    return frames;
}

}  // namespace Zarn::Platform
