#pragma once

#include "platform/runtime/ScriptDomain.h"
#include "platform/runtime/ScriptModule.h"
#include "support/EngineTest.h"

namespace Zarn::Testing {

/// Inline Lua in a real domain: the script host loads it, signed, with every registration. It needs an engine, and
/// steps a few frames of no length while it waits for the worker.
///
///     Scripts scripts{engine};
///     scripts.Set("blink", blink);
///     EXPECT_EQ(scripts.Get<int>("blink.times + 1"), 4);
class Scripts {
public:
    explicit Scripts(SteppedEngine& engine) : m_engine(engine) {}

    /// Loads a module of these .lua and .proto files, by path, and clears `HotScriptMgr::appQuit`. Without it, the
    /// first use loads an empty one.
    void Load(ScriptModule::Files files = {});
    ScriptDomain& domain();

    /// Runs statements, which may declare classes, and gives what they return. A script's error is raised here.
    Value Run(const std::string& code);
    template <class T>
    T Get(const std::string& expression) {
        return Run("return " + expression).As<T>();
    }
    /// Sets a global.
    void Set(const std::string& name, const Value& value);
    /// Runs every ```lua example of a page of the repository, in order, each followed by 1.5 s of frames. An example
    /// that raises an error fails the test, and so does a page without examples. An example whose lines "-- file: PATH"
    /// split it into files is loaded as the module instead, in place of the one before. `globals` are set before the
    /// first example and again in each module that an example loads.
    void RunExamples(const std::string& page, const std::vector<std::pair<std::string, Value>>& globals = {});

    /// The bytes of a module, signed for the key that this call puts into the package's settings.
    static std::string Pack(const ScriptModule::Files& files);

private:
    SteppedEngine& m_engine;
    std::shared_ptr<ScriptObject> m_console;
};

class ScriptTest : public EngineTest {
protected:
    Scripts scripts{engine};
};

}  // namespace Zarn::Testing
