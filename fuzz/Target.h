#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/Shell.h"

namespace Zarn::Fuzz {

/// Code that reads bytes from outside. Define one as a static object; `./dev fuzz NAME` then fuzzes it, starting from
/// the inputs kept in fuzz/inputs/NAME/, which the tests replay. It runs inside a fresh engine whose log is dropped.
///
/// A typed `Error` is the right answer to bad input. Any other exception, a crash or a sanitizer report is a finding.
class Target {
public:
    using Function = void (*)(std::string_view input);
    /// Makes up more input to append, for a target whose words changed bytes would hardly ever spell.
    using Writer = std::string (*)(unsigned seed);

    Target(const std::string& name, Function function, Writer writer = nullptr) {
        All()[name] = function;
        Writers()[name] = writer;
    }

    static std::map<std::string, Function>& All();
    static std::map<std::string, Writer>& Writers();
    static void Run(Function function, std::string_view input);
};

/// Runs one of several readers of the same input, so that its error does not keep the input from the others.
void Tolerating(const Action& read);

}  // namespace Zarn::Fuzz
