/*
 * Runs Lua for tests through the real script host. Load signs a module, waits for the host to take
 * it and creates a TestConsole in its domain; Run and Set then call that console. RunExamples
 * feeds the code blocks of a page through the same calls.
 */
#include "support/ScriptTest.h"

#include "platform/base/Files.h"
#include "platform/base/crypto/Ed25519.h"
#include "platform/device/Package.h"
#include "script/HotScriptMgr.h"
#include "support/Paths.h"

namespace Zarn::Testing {
namespace {

// The assert turns a syntax error into a raised one, and "@" makes Lua name the chunk test.lua in
// messages. Each Run is a chunk of its own, so its locals end with it, while globals stay until
// another module is loaded.
constexpr const char* kConsole = R"(
    local Console = class("TestConsole")
    function Console:Run(code) return assert(load(code, "@test.lua"))() end
    function Console:Set(name, value) _G[name] = value end
)";

/// An example of several files starts each with this line and the file's path.
constexpr std::string_view kFileMark = "-- file: ";

ScriptModule::Files FilesOf(const std::string& example) {
    ScriptModule::Files files;
    for (auto at = example.find(kFileMark); at != std::string::npos;) {
        const auto pathEnd = example.find('\n', at);
        const auto next = example.find(kFileMark, pathEnd);
        const std::string path = example.substr(at + kFileMark.size(), pathEnd - at - kFileMark.size());
        // The text runs up to the next mark, or to the end: "-- file: a.lua", "X", "-- file:
        // b.lua", "Y" on four lines give a.lua the line X and b.lua the line Y. A repeated path
        // keeps the last text.
        files[path] = example.substr(pathEnd + 1, next == std::string::npos ? next : next - pathEnd - 1);
        at = next;
    }
    return files;
}

}  // namespace

std::string Scripts::Pack(const ScriptModule::Files& files) {
    // One private key serves the whole process. Its public half is set at each call, so it matches
    // even when the settings have changed in between.
    static const std::string s_key = Ed25519::GeneratePrivateKey();
    Package::settings.modulePublicKey = Ed25519::PublicKeyOf(s_key);
    return ScriptModule::Compile(files).Sign(s_key);
}

void Scripts::Load(ScriptModule::Files files) {
    files["TestConsole.lua"] = kConsole;
    HotScriptMgr& host = HotScriptMgr::Inst();
    bool hasCompleted = false;
    const Action earlier = std::exchange(host.loadDllCompleted, [&] { hasCompleted = true; });
    HotScriptMgr::appQuit = false;
    host.LoadAssembly(Pack(files));
    // The callback only ends the wait; isLoaded tells whether there is a module to use.
    if (!m_engine.RunUntil([&] { return hasCompleted; }) || !host.isLoaded())
        throw Error("The test's module did not load.");
    host.loadDllCompleted = earlier;
    // A console belongs to the domain it was made in, so each load makes a new one.
    m_console = HotScriptMgr::Appdomain()->Instantiate("TestConsole");
}

ScriptDomain& Scripts::domain() {
    if (!m_console) Load();
    return *HotScriptMgr::Appdomain();
}

Value Scripts::Run(const std::string& code) {
    // This comes before m_console is read, because the first use creates it.
    ScriptDomain& loaded = domain();
    return loaded.Invoke("TestConsole", "Run", m_console, Values{code});
}

void Scripts::Set(const std::string& name, const Value& value) {
    ScriptDomain& loaded = domain();
    loaded.Invoke("TestConsole", "Set", m_console, Values{name, value});
}

void Scripts::RunExamples(const std::string& page, const std::vector<std::pair<std::string, Value>>& globals) {
    const auto setGlobals = [&] {
        for (const auto& [name, value] : globals) Set(name, value);
    };
    setGlobals();
    constexpr std::string_view kOpening = "```lua\n";
    const std::string text = Files::Read(SourcePath(page));
    EXPECT_THAT(text, testing::HasSubstr(kOpening)) << page;

    for (auto at = text.find(kOpening); at != std::string::npos; at = text.find(kOpening, at)) {
        at += kOpening.size();
        // The search goes on from the example's start, past its opening fence, so the same block
        // is not found twice.
        const std::string example = text.substr(at, text.find("```", at) - at);
        if (example.starts_with(kFileMark)) {
            EXPECT_NO_THROW(Load(FilesOf(example))) << page << ":\n" << example;
            setGlobals();
        } else {
            EXPECT_NO_THROW(Run(example)) << page << ":\n" << example;
        }
        m_engine.Run({.seconds = 1.5});
    }
}

}  // namespace Zarn::Testing
