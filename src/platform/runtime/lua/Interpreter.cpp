#include "platform/runtime/lua/Interpreter.h"

#include <array>
#include <cstdlib>

#include "platform/base/Thread.h"
#include "platform/runtime/lua/Failures.h"

namespace Zarn::Platform::Lua {
namespace {

/// A larger request is a script's mistake. Refusing it gives an error where the system might end the process.
constexpr std::size_t kLargestBlockBytes = std::size_t{1} << 28;
constexpr int kInstructionsPerTurn = 1000;
/// References that the registry holds in its array part from the start. Others are found by hashing their number,
/// which costs a division in each call of a script method.
constexpr int kReservedReferences = 1024;

void* Allocate(void*, void* block, std::size_t, std::size_t size) {
    if (size > 0) return size > kLargestBlockBytes ? nullptr : std::realloc(block, size);
    std::free(block);
    return nullptr;
}

/// Runs every so many instructions on threads other than the main one.
void TakeTurns(lua_State* lua, lua_Debug*) {
    ScriptLock::HandOver();
    if (!Thread::IsAborted()) return;

    // From now on at every instruction, so that catching the abort gains nothing.
    lua_sethook(lua, &TakeTurns, LUA_MASKCOUNT, 1);
    Protected<[](lua_State*) {
        Thread::ThrowIfAborted();
        return 0;
    }>(lua);
}

}  // namespace

Interpreter::Interpreter(ScriptDomain& owner)
    : domain(owner), lifetime(owner.lifetime()), m_main(lua_newstate(&Allocate, nullptr)) {
    *static_cast<Interpreter**>(lua_getextraspace(m_main)) = this;
    m_spare = lua_newthread(m_main);
    luaL_ref(m_main, LUA_REGISTRYINDEX);
    ReserveReferences();
    lua_pushcfunction(m_main, &CaptureFailure);
}

// Made one after the other, the references fill the array part; freed, they stay there as the list of free ones,
// lowest first.
void Interpreter::ReserveReferences() {
    std::array<int, kReservedReferences> references{};
    for (int& reference : references) {
        lua_pushboolean(m_main, 1);
        reference = luaL_ref(m_main, LUA_REGISTRYINDEX);
    }
    for (auto reference = references.rbegin(); reference != references.rend(); ++reference)
        luaL_unref(m_main, LUA_REGISTRYINDEX, *reference);
}

void Interpreter::Close() {
    const ScriptLock lock;
    lua_close(std::exchange(m_main, nullptr));
    redirections.clear();
}

int Interpreter::Keep(lua_State* lua, int index) {
    if (m_hasQueued.load(std::memory_order_relaxed)) ReleaseQueued(lua);
    lua_pushvalue(lua, index);
    return luaL_ref(lua, LUA_REGISTRYINDEX);
}

void Interpreter::ReleaseLater(int kept) {
    const std::lock_guard lock(m_queueMutex);
    m_queued.push_back(kept);
    m_hasQueued.store(true, std::memory_order_relaxed);
}

void Interpreter::ReleaseQueued(lua_State* lua) {
    const std::lock_guard lock(m_queueMutex);
    for (const int kept : m_queued) luaL_unref(lua, LUA_REGISTRYINDEX, kept);
    m_queued.clear();
    m_hasQueued.store(false, std::memory_order_relaxed);
}

ScriptType& Interpreter::TypeNamed(std::string_view name) {
    std::unique_ptr<ScriptType>& type = m_types[std::string(name)];
    if (!type) type = std::make_unique<ScriptType>(std::string(name), *this);
    return *type;
}

ScriptType* Interpreter::FindDeclaredType(std::string_view name) const {
    const auto found = m_types.find(name);
    return found != m_types.end() && found->second->isDeclared() ? found->second.get() : nullptr;
}

void Entry::RaiseClosed() {
    throw InvalidOperationError("The script domain has ended.");
}

lua_State* Entry::OtherStackFor(Interpreter& interpreter) {
    if (interpreter.isClosed()) RaiseClosed();

    lua_State* lua = Running::current();
    if (lua && &Interpreter::Of(lua) == &interpreter) {
        Reserve(lua, LUA_MINSTACK);
    } else if (Thread::IsMain()) {
        // Its stack is empty, unless the call has come round through another domain.
        if (lua) Reserve(interpreter.m_main, LUA_MINSTACK);
        lua = interpreter.m_main;
    } else {
        lua = lua_newthread(interpreter.m_spare);
        m_keptThread = luaL_ref(interpreter.m_spare, LUA_REGISTRYINDEX);
        lua_sethook(lua, &TakeTurns, LUA_MASKCOUNT, kInstructionsPerTurn);
    }
    if (interpreter.m_hasQueued.load(std::memory_order_relaxed)) interpreter.ReleaseQueued(lua);
    return lua;
}

void Entry::RaiseFailure() const {
    std::rethrow_exception(FailureAt(m_lua, -1, m_lua));
}

void Reserve(lua_State* lua, int slots) {
    if (!lua_checkstack(lua, slots)) throw OverflowError("The script stack is full.");
}

void PassHook(lua_State* from, lua_State* thread) {
    lua_sethook(thread, lua_gethook(from), lua_gethookmask(from), lua_gethookcount(from));
}

}  // namespace Zarn::Platform::Lua
