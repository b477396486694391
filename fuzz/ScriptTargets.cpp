#include <algorithm>
#include <cctype>
#include <random>
#include <sstream>

#include "Target.h"
#include "platform/canvas/Canvas.h"
#include "platform/reflect/Members.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/ScriptTest.h"

namespace Zarn::Fuzz {
namespace {

// An input is lines of words. It names types and members, so it keeps its meaning when others are added:
//
//     call Node SetParent @Node ~Node     set @Camera depth nan     get $1 name     new Vector3 1 2 3     frame
//
// `@T` is a live T, `~T` a destroyed one and `$1` the latest result. The other words are below, or else a number, a
// type or a text. An input holds no code of its own, so it cannot loop for ever.
constexpr const char* kPlayer = R"lua(
    local Player = class("FuzzPlayer")
    local results, live = {}, {}
    local cycle = {}
    cycle[1], cycle.next = cycle, cycle
    -- Each level passes through C, so the interpreter stops it at its C-stack limit, some 200 levels down. Plain Lua
    -- recursion fills a stack of a million slots first, which takes seconds under the sanitizers.
    local function Recurse() return 1 + #string.gsub("x", "x", Recurse) end
    local function DestroyAll()
      for _, object in ipairs(live) do pcall(function() Object.DestroyImmediate(object.sceneObject) end) end
    end
    local words = {
      ["true"] = true, ["false"] = false, nan = 0 / 0, inf = 1 / 0, ["-inf"] = -1 / 0,
      empty = "", binary = "\0\xff\xe4{0}{9", table = {}, numbers = { 3, 1, 2 }, mixed = { "a", 1, {} }, cycle = cycle,
      nothing = function() end, yes = function() return true end, fail = function() error("failed") end,
      recurse = Recurse, destroy = DestroyAll, yield = function() coroutine.yield(cycle) end, object = class("Plain")(),
      v2 = Vector2(1, 2), v3 = Vector3(1, 2, 3), nan2 = Vector2(0 / 0, 1e38), nan3 = Vector3(0 / 0, 1e38, -1e38),
    }

    local canvas
    function Player:ctor(node) canvas = node end
    local function OnCanvas()
      local object = SceneObject("a")
      if isAlive(canvas) then object.node:SetParent(canvas) end
      return object
    end

    -- A type that a class declares inside itself is reached through that class, as MapConfig.MapWay.
    local function Resolve(name)
      local found = rawget(_G, name:match("^[^.]*"))
      for part in name:gmatch("%.([^.]+)") do
        local ok, nested = pcall(function() return found[part] end)
        found = ok and nested or nil
      end
      return type(found) == "userdata" and found or nil
    end

    local function Make(name)
      local T = Resolve(name)
      for _, make in ipairs {
        function() return T.Inst end,
        function() return T == SceneObject and SceneObject("a") or T == Node and SceneObject("a").node end,
        function() return OnCanvas():AddComponent(T) end,
        T,
      } do
        local ok, made = pcall(make)
        if ok and made then return made end
      end
    end

    local function Evaluate(word)
      local mark, name = word:sub(1, 1), word:sub(2)
      if mark == "$" then return results[#results + 1 - (tonumber(name) or 1)] end
      if mark == "@" then
        if not isAlive(live[name]) then
          live[name] = Make(name)
          live[#live + 1] = live[name]
        end
        return live[name]
      end
      if mark == "~" then
        local made = Make(name)
        pcall(Object.DestroyImmediate, made)
        return made
      end
      if word == "nil" then return nil end
      if words[word] ~= nil then return words[word] end
      return tonumber(word) or Resolve(word) or word
    end

    local function EvaluateAll(word, ...)
      if word then return Evaluate(word), EvaluateAll(...) end
    end

    local verbs = {}
    function verbs.new(T, ...) return Evaluate(T)(EvaluateAll(...)) end
    function verbs.call(T, member, ...) return Evaluate(T)[member](EvaluateAll(...)) end
    function verbs.get(receiver, member) return Evaluate(receiver)[tonumber(member) or member] end
    function verbs.set(receiver, member, value) Evaluate(receiver)[tonumber(member) or member] = Evaluate(value) end

    -- The input's objects are destroyed after it, and what it left here is collected now, so that the next input
    -- starts as the first did and the sanitizer finds no memory that this input seems to have kept.
    function Player:End()
      results, live = {}, {}
      collectgarbage()
    end

    function Player:Play(line)
      local parts = {}
      for word in line:gmatch("[%w_@~$.-]+") do parts[#parts + 1] = word end
      results[#results + 1] = verbs[parts[1]](table.unpack(parts, 2))
    end
)lua";

/// A line that holds one of these words is skipped: fuzzing must leave the machine and the network alone.
constexpr std::string_view kDenied[] = {
    // They connect to an address or hand one to the system.
    "WebRequest", "NetworkManager", "SeverData", "UserStatisticMgr", "SDKHelper", "AbroadSdkBridge", "LoadConfig",
    // They write or delete files, or start what does.
    "LogOut", "Preferences", "DownLoadMgr", "HotUpdateMgr", "Main", "UIInital",
    // They start threads or sleep.
    "Thread", "ThreadMgr",
    // It works until a time budget is spent, and the stepped clock stands still within a frame.
    "FrameFor"};

bool IsDenied(std::string line) {
    std::ranges::replace_if(line, [](char letter) { return !std::isalnum(letter); }, ' ');
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        if (std::ranges::count(kDenied, word)) return true;
    }
    return false;
}

/// Loading the player's module takes far longer than most inputs, so it is kept.
struct Player {
    Testing::Scripts scripts;
    Value object;
};
std::optional<Player> s_player;

void MakePlayer() {
    // With its font, which an input would otherwise make, and lose with the objects that it made.
    MakeKeptCanvas();
    s_player.emplace(Testing::Scripts{static_cast<Testing::SteppedEngine&>(Engine::Current())});
    s_player->scripts.Load({{"FuzzPlayer.lua", kPlayer}});
    s_player->object = s_player->scripts.domain().Instantiate("FuzzPlayer", Values{KeptCanvas()->node()});
}

void ForgetPlayer() {
    s_player.reset();
    ForgetKeptCanvas();
}

void Members(std::string_view input) {
    auto& engine = static_cast<Testing::SteppedEngine&>(Engine::Current());
    ScriptDomain& domain = s_player->scripts.domain();
    std::istringstream lines{std::string(input)};
    for (std::string line; std::getline(lines, line);) {
        if (line == "frame")
            engine.Frame(0.1);
        else if (!IsDenied(line))
            Tolerating([&] { domain.Invoke("FuzzPlayer", "Play", s_player->object, Values{line}); });
    }
    domain.Invoke("FuzzPlayer", "End", s_player->object);
}

/// Makes up lines that use the members of one type, mostly with arguments of the kinds that they take.
class LineWriter {
public:
    explicit LineWriter(unsigned seed) : m_random(seed), m_type(*Pick(TypeRegistry::All())) {}

    std::string Lines() {
        std::string lines;
        for (int count = 0; count < 16; ++count) lines += "\n" + Line();
        return lines;
    }

private:
    template <class T>
    T Pick(const std::vector<T>& choices) {
        return choices[m_random() % choices.size()];
    }
    std::string OneOf(const std::vector<std::string>& words) { return Pick(words); }
    bool OneIn(unsigned times) { return m_random() % times == 0; }

    std::string Line() {
        const std::string& name = m_type.name();
        if (OneIn(8)) return "frame";
        if (!m_type.constructors().empty() && OneIn(8)) return "new " + name + Arguments(*Pick(m_type.constructors()));
        if (!m_type.fields().empty() && (m_type.methods().empty() || OneIn(2))) {
            const Field& field = *Pick(m_type.fields());
            const std::string place = (field.isStatic ? name : Word(&m_type)) + " " + field.name;
            return field.canWrite() && !OneIn(4) ? "set " + place + " " + Word(field.type.type) : "get " + place;
        }
        if (m_type.methods().empty()) return "call $1 " + OneOf({"Add", "Remove", "Clear"}) + " $1 " + Word(nullptr);
        const Method& method = *Pick(m_type.methods());
        return "call " + name + " " + method.name + (method.isStatic ? "" : " " + Word(&m_type)) + Arguments(method);
    }

    std::string Arguments(const Method& method) {
        std::string words;
        for (const TypeUse& parameter : method.signature.parameters) words += " " + Word(parameter.type);
        return OneIn(20) ? words + " " + Word(nullptr) : words;
    }

    std::string Word(const Type* type) {
        if (type && !OneIn(12)) {
            switch (type->kind()) {
                case TypeKind::Bool: return OneOf({"true", "false"});
                case TypeKind::Enum:
                case TypeKind::Integer: return OneOf({"0", "1", "2", "-1", "33", "2147483647", "-2147483648"});
                case TypeKind::Real: return OneOf({"0", "0.05", "1", "-1", "1e-30", "3e38", "nan", "inf", "-inf"});
                case TypeKind::Bytes:
                case TypeKind::Text: return OneOf({"a", "empty", "binary", "FuzzPlayer", "Plain", "Update"});
                case TypeKind::Callback: return OneOf({"nothing", "yes", "fail", "destroy", "yield", "recurse", "nil"});
                case TypeKind::List: return OneOf({"table", "numbers", "mixed", "$1"});
                case TypeKind::Class: return ObjectWord(*type);
                default: break;
            }
        }
        return OneOf({"nil", "true", "nan", "9223372036854775807", "binary", "table", "cycle", "fail", "object", "$1",
                      "$2", "@SceneObject", "~SceneObject", "@" + m_type.name()});
    }

    std::string ObjectWord(const Type& type) {
        if (&type == &TypeOf<Type>()) return Pick(TypeRegistry::All())->name();
        if (type.name() == "Vector2") return OneOf({"v2", "nan2"});
        if (type.name() == "Vector3") return OneOf({"v3", "nan3"});
        if (OneIn(10)) return OneOf({"nil", "$1", "~" + type.name()});
        return "@" + (m_type.IsA(type) ? m_type : type).name();
    }

    std::minstd_rand m_random;
    const Type& m_type;
};

const Target kTarget{
    "members", Members, [](unsigned seed) { return LineWriter(seed).Lines(); }, {MakePlayer, ForgetPlayer}};

}  // namespace
}  // namespace Zarn::Fuzz
