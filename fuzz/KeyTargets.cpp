#include "Target.h"
#include "core/collections/ILDictionary.h"
#include "core/collections/ILHashSet.h"
#include "platform/runtime/ScriptObject.h"
#include "support/ScriptTest.h"

namespace Zarn::Fuzz {
namespace {

// Script classes whose equality, hash code and order do what the input says, put into host sets, dictionaries and
// lists. The input's bytes are read in turn: first how each class answers each question, then operations, each with
// a key and a number. An answer may be honest, made up, an error, a value of another kind, another operation on the
// containers (which may ask again, down to a depth that the input sets), or a change of the key itself. An input runs
// a dozen operations at most, so that it takes a millisecond or less.
constexpr const char* kKeys = R"lua(
    local Keys = class("FuzzKeys")
    local Full = class("FuzzFull")
    local NoHash = class("FuzzNoHash")
    local Meta = class("FuzzMeta")
    local HashOnly = class("FuzzHashOnly")
    local Plain = class("FuzzPlain")
    local Derived = class("FuzzDerived", "FuzzFull")
    local classes = { Full, NoHash, Meta, HashOnly, Plain, Derived }
    local kQuestions = { "Equals", "GetHashCode", "CompareTo", "__eq", "__lt", "__index", "Sort" }

    local kMostOperations = 8
    local input, at, modes, depth, deepest, operated = "", 0, {}, 0, 0, 0
    -- Made once: making host containers costs more than most inputs.
    local keys, s, d, l, ts, td = {}, nil, nil, List(Any), ILHashSet(Full), ILDictionary(Full, Int32)
    local function byte() at = at + 1 return input:byte(at) or 0 end

    local strange = { function(self) return self end, function() return "7" end, function() return nil end,
                      function() return 1.5 end, function() return 2^40 end, function() return {} end,
                      function() return true end, function() return 0 / 0 end, function() return -2^31 end }
    local operations

    local function operate()
      operated = operated + 1
      local operation = operations[byte() % #operations + 1]
      pcall(operation, keys[byte() % #keys + 1], byte() % 7 - 1)
    end

    local function answer(self, question, honest)
      local mode = (modes[self.kind] or {})[question] or 0
      if mode == 1 then return byte() % 5 - 2 end
      if mode == 2 then error("fuzz " .. question) end
      if mode == 3 then return strange[byte() % #strange + 1](self) end
      if mode == 4 and depth < deepest and operated < kMostOperations then
        depth = depth + 1
        pcall(operate)
        depth = depth - 1
      end
      if mode == 5 then self.n = byte() % 5 end
      return honest()
    end

    local function kindOf(class)
      for index, each in ipairs(classes) do if each == class then return index end end
    end
    for _, class in ipairs(classes) do
      local kind = kindOf(class)
      class.ctor = function(self, n) self.n, self.kind = n, kind end
    end
    local function n(other) return type(other) == "table" and other.n or 0 end
    for _, class in ipairs { Full, NoHash, Derived } do
      class.Equals = function(self, other) return answer(self, "Equals", function() return self.n == n(other) end) end
      class.CompareTo = function(self, other) return answer(self, "CompareTo", function() return self.n - n(other) end) end
    end
    for _, class in ipairs { Full, HashOnly } do
      class.GetHashCode = function(self) return answer(self, "GetHashCode", function() return self.n end) end
    end
    Meta.__eq = function(a, b) return answer(a, "__eq", function() return a.n == n(b) end) end
    Meta.__lt = function(a, b) return answer(a, "__lt", function() return a.n < n(b) end) end
    Meta.__index = function(self, name) return answer(self, "__index", function() return nil end) end
    Meta.get_Item = function(self, index) return answer(self, "__index", function() return index end) end

    local function compare(a, b) return answer(a, "Sort", function() return n(a) - n(b) end) end
    local function nodes()
      local all = {}
      for index, key in ipairs(keys) do all[index] = SortNode(index, { key.n, byte() % 3 }) end
      return all
    end

    operations = {
      function(k) s:Add(k) end, function(k) s:TryAdd(k) end, function(k) s:Remove(k) end,
      function(k) s:Contains(k) end, function(_, i) s:RemoveAt(i) end, function() s:Clear() end,
      function(_, i) return s.KeyList[i] end, function(_, i) return s:GetValue(i) end,
      function(k, i) d[k] = i end, function(k, i) d:Add(k, i) end, function(k, i) d:Insert(i, k, i) end,
      function(k) d:Remove(k) end, function(k) d:ContainsKey(k) end, function(k) d:TryGetValue(k) end,
      function() d:SortKeys() end, function(_, i) return d:GetKey(i), d:GetValue(i) end, function(k) return d[k] end,
      function(_, i) d:ContainsValue(i) end, function(_, i) d:SetValue(i, i) end, function() d:Clear() end,
      function(k) l:Add(k) end, function() l:Sort() end, function() l:Sort(compare) end, function(k) l:IndexOf(k) end,
      function(k) l:Remove(k) end, function(k) l:Contains(k) end, function(_, i) l:RemoveAt(i) end,
      function(k) ts:Add(k) end, function(k) ts:Remove(k) end, function(k, i) td[k] = i end, function() td:SortKeys() end,
      function() SortTools.SortUp(nodes()) end, function() SortTools.SortDown(List(Any, nodes())) end,
      function(k, i) k.n = i end, function(k) return k[1], k.n end,
    }

    function Keys:Play(bytes, set, dictionary)
      input, at, depth, operated = bytes, 0, 0, 0
      deepest = byte() == 255 and 250 or byte() % 4
      for kind = 1, #classes do
        modes[kind] = modes[kind] or {}
        for _, question in ipairs(kQuestions) do modes[kind][question] = byte() % 8 end
      end
      keys = {}
      for index = 1, 4 do keys[index] = classes[byte() % #classes + 1](byte() % 5) end
      s, d = set, dictionary
      while at < #input and operated < kMostOperations do operate() end
      l:Clear()
      ts:Clear()
      td:Clear()
      s, d, keys, input = nil, nil, nil, ""
    end

    -- What the input made is collected now, with the containers that the host let go of, so that the next input starts
    -- as the first did and the sanitizer finds no memory that this input seems to have kept.
    function Keys:End(rounds) for _ = 1, rounds do collectgarbage() end end
)lua";

struct Player {
    Testing::Scripts scripts;
    Value object;
};
std::optional<Player> s_player;

void MakePlayer() {
    s_player.emplace(Testing::Scripts{static_cast<Testing::SteppedEngine&>(Engine::Current())});
    s_player->scripts.Load({{"FuzzKeys.lua", kKeys}});
    s_player->object = s_player->scripts.domain().Instantiate("FuzzKeys", {});
}

void ForgetPlayer() {
    s_player.reset();
}

/// Whether the hash table and the key order hold the very same members. A key whose hash code changed may have gone in
/// twice, as in any hash table; then the order holds it twice too.
bool Agree(const auto& table, const ReadOnlyList<Value>& order) {
    if (std::ssize(table) != order.Count()) return false;
    for (const Value& key : order) {
        const auto isIt = [&](const auto& entry) {
            if constexpr (requires { entry.first; }) {
                return entry.first.IsSame(key);
            } else {
                return entry.IsSame(key);
            }
        };
        const auto inOrder = std::ranges::count_if(order, [&](const Value& other) { return other.IsSame(key); });
        if (std::ranges::count_if(table, isIt) != inOrder) return false;
    }
    return true;
}

void Keys(std::string_view input) {
    ScriptDomain& domain = s_player->scripts.domain();
    auto set = std::make_shared<ILHashSet<Value>>();
    auto dictionary = std::make_shared<ILDictionary<Value, int>>();
    Tolerating(
        [&] { domain.Invoke("FuzzKeys", "Play", s_player->object, Values{std::string(input), set, dictionary}); });
    const bool agree = Agree(set->hashSet, *set->KeyList()) && Agree(dictionary->dic, *dictionary->KeyList());
    set = nullptr;
    dictionary = nullptr;
    // The first entry lets go of the keys that the containers held, and the second of what finalisers queued then;
    // memory of a finalised object is freed by the collection after its finaliser's.
    domain.Invoke("FuzzKeys", "End", s_player->object, Values{1});
    domain.Invoke("FuzzKeys", "End", s_player->object, Values{2});
    if (!agree) throw std::logic_error("A set or dictionary holds other keys than its key order.");
}

const Target kTarget{"keys", Keys, nullptr, {MakePlayer, ForgetPlayer}};

}  // namespace
}  // namespace Zarn::Fuzz
