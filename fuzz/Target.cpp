#include "Target.h"

#include "platform/base/Log.h"
#include "support/SteppedEngine.h"

namespace Zarn::Fuzz {

std::map<std::string, Target::Function>& Target::All() {
    static std::map<std::string, Function> targets;
    return targets;
}

std::map<std::string, Target::Writer>& Target::Writers() {
    static std::map<std::string, Writer> writers;
    return writers;
}

void Target::Run(Function function, std::string_view input) {
    Log::SetSink([](LogKind, const std::string&) {});
    {
        Testing::SteppedEngine engine;
        Tolerating([&] { function(input); });
        engine.Frames(2);
    }
    Log::SetSink({});
}

void Tolerating(const Action& read) {
    try {
        read();
    } catch (const Error&) {
    }
}

}  // namespace Zarn::Fuzz
