#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/Shell.h"
#include "platform/base/Ref.h"

namespace Zarn::Platform {
class Canvas;
}

namespace Zarn::Fuzz {

/// Code that reads bytes from outside. Define one as a static object; `./dev fuzz NAME` then fuzzes it, starting from
/// the inputs kept in fuzz/inputs/NAME/, which the tests replay. Its log is dropped.
///
/// A typed `Error` is the right answer to bad input. Any other exception, a crash or a sanitizer report is a finding.
/// What a target makes once for many inputs, such as a canvas or a script domain: `make` runs on an engine before its
/// first input, and `forget` before that engine ends.
struct Kept {
    void (*make)() = nullptr;
    void (*forget)() = nullptr;
};

class Target {
public:
    using Function = void (*)(std::string_view input);
    /// Makes up more input to append, for a target whose words changed bytes would hardly ever spell.
    using Writer = std::string (*)(unsigned seed);

    Function function;
    Writer writer;
    Kept kept;

    Target(const std::string& name, Function function, Writer writer = nullptr, Kept kept = {})
        : function(function), writer(writer), kept(kept) {
        All().emplace(name, *this);
    }

    static std::map<std::string, Target>& All();
    /// On an engine of its own, as the tests replay a kept input.
    static void Run(const Target& target, std::string_view input);
    /// On the one engine that the process keeps, which it leaves as it was before: what the input has made is
    /// destroyed. Making an engine, and what a target keeps, costs far more than most inputs.
    static void RunKept(const Target& target, std::string_view input);
};

/// A canvas to show what a target reads on. Those that use it keep it with `kKeptCanvas`.
Ref<Canvas> KeptCanvas();
void MakeKeptCanvas();
void ForgetKeptCanvas();
inline constexpr Kept kKeptCanvas{MakeKeptCanvas, ForgetKeptCanvas};

/// Runs one of several readers of the same input, so that its error does not keep the input from the others.
void Tolerating(const Action& read);

}  // namespace Zarn::Fuzz
