#pragma once

// The headers of this folder are the runtime's inside: only its own source files include them.

#include <atomic>
#include <mutex>

#include <lua.hpp>

#include "platform/base/Thread.h"
#include "platform/runtime/AdaptorTable.h"
#include "platform/runtime/DelegateManager.h"
#include "platform/runtime/MessageCatalog.h"
#include "platform/runtime/ScriptDomain.h"
#include "platform/runtime/ScriptLock.h"

namespace Zarn::Platform::Lua {

/// One Lua universe and what the host knows about it. Its domain closes it; the record itself stays for as long as any
/// handle points here, so that a late one is an error and not a crash. Everything needs the script lock, unless noted.
class Interpreter : public std::enable_shared_from_this<Interpreter> {
public:
    explicit Interpreter(ScriptDomain& owner);
    static Interpreter& Of(lua_State* lua) { return **static_cast<Interpreter**>(lua_getextraspace(lua)); }

    void Close();
    bool isClosed() const { return m_main == nullptr; }

    /// Keeps the value at `index` from being collected, and says where it is.
    int Keep(lua_State* lua, int index);
    /// Any thread, without the lock: the value is let go at the next entry.
    void ReleaseLater(int kept);

    /// Made if it is new, since a base may be named before it is declared.
    ScriptType& TypeNamed(std::string_view name);
    ScriptType* FindDeclaredType(std::string_view name) const;

    ScriptDomain& domain;  ///< Until it is closed.
    const std::shared_ptr<const Lifetime> lifetime;
    DelegateManager delegates;
    AdaptorTable adaptors;
    MessageCatalog messages;
    std::unordered_map<const Method*, ScriptDomain::Redirection> redirections;
    bool hasStarted = false;  ///< Whether the module's scripts have run.

private:
    friend class Entry;

    /// Where the main thread's stack keeps the message handler of calls from the host, below whatever an entry pushes.
    static constexpr int kHandlerAtRest = 1;

    void ReleaseQueued(lua_State* lua);
    void ReserveReferences();

    lua_State* m_main = nullptr;
    lua_State* m_spare = nullptr;  ///< Runs nothing, so its stack is free whatever the main thread is doing.
    NameMap<std::unique_ptr<ScriptType>> m_types;
    std::atomic<bool> m_hasQueued{false};
    std::mutex m_queueMutex;
    std::vector<int> m_queued;
};

/// The message handler of calls from the host (Failures.cpp).
int CaptureFailure(lua_State* lua);

/// Notes which Lua thread host code was called from. A call back into script code goes on in that one, which gives
/// whole stack traces and lets Lua's own limit catch endless recursion through the host.
class Running {
public:
    explicit Running(lua_State* lua) : m_outer(std::exchange(s_current, lua)) {}
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running() { s_current = m_outer; }

    static lua_State* current() { return s_current; }

private:
    static inline thread_local constinit lua_State* s_current = nullptr;
    lua_State* m_outer;
};

/// The way in from the host: it holds the lock and a stack to work on, and leaves that as it found it. Only raw
/// operations may be used on it, and `Call` for whatever runs script code.
class Entry {
public:
    /// Raises `InvalidOperationError` when the interpreter is closed.
    [[gnu::always_inline]] explicit Entry(Interpreter& interpreter)
        : m_lua(StackFor(interpreter)), m_running(m_lua), m_top(m_handler ? m_handler : lua_gettop(m_lua)) {}
    ~Entry() {
        lua_settop(m_lua, m_top);
        if (m_keptThread) luaL_unref(m_lua, LUA_REGISTRYINDEX, m_keptThread);
    }

    lua_State* lua() const { return m_lua; }
    /// The height of the stack as the entry found it, which it leaves it at.
    int top() const { return m_top; }
    /// Calls the kept function on what `pushArguments` pushes, which says how many those are. The results are then on
    /// top of the stack. An error is raised as a C++ one.
    template <class F>
    void Call(int function, int results, F&& pushArguments) const {
        CallPushed(
            [&](lua_State* lua, int) {
                lua_rawgeti(lua, LUA_REGISTRYINDEX, function);
                return true;
            },
            results, std::forward<F>(pushArguments));
    }
    /// The same for the function that `pushFunction(lua, top)` pushes above `top`, the height of the stack then, maybe
    /// above values of its own. When that gives false, nothing is called and this gives false. The stack must be as the
    /// entry found it.
    template <class F, class G>
    bool CallPushed(F&& pushFunction, int results, G&& pushArguments) const {
        int handler = m_handler;
        if (!handler) {
            lua_pushcfunction(m_lua, &CaptureFailure);
            handler = m_top + 1;
        }
        if (!pushFunction(m_lua, handler > m_top ? handler : m_top)) return false;
        const int count = pushArguments(m_lua);
        if (lua_pcall(m_lua, count, results, handler) != LUA_OK) RaiseFailure();
        return true;
    }

private:
    /// The host's usual way in: from the main thread, with no script code running on this thread and nothing to
    /// release. The main thread's stack then holds only the message handler.
    lua_State* StackFor(Interpreter& interpreter) {
        if (Running::current() || interpreter.m_hasQueued.load(std::memory_order_relaxed) || !IsMainThread())
            return OtherStackFor(interpreter);
        if (interpreter.isClosed()) RaiseClosed();
        m_handler = Interpreter::kHandlerAtRest;
        return interpreter.m_main;
    }
    lua_State* OtherStackFor(Interpreter& interpreter);
    /// `Thread::IsMain`, asked once a thread, since it never changes and every entry asks.
    static bool IsMainThread() {
        if (s_isMain == 1) [[likely]]
            return true;
        if (s_isMain < 0) s_isMain = Thread::IsMain() ? 1 : 0;
        return s_isMain == 1;
    }
    [[noreturn]] static void RaiseClosed();
    [[noreturn]] void RaiseFailure() const;

    ScriptLock m_lock;
    int m_keptThread = 0;
    int m_handler = 0;  ///< Where the message handler lies, if it lay there before.
    lua_State* m_lua;
    Running m_running;
    int m_top;

    static inline thread_local constinit signed char s_isMain = -1;  ///< Not asked yet.
};

/// Makes room for `slots` more values, or raises `OverflowError`.
void Reserve(lua_State* lua, int slots);

inline std::string_view TextAt(lua_State* lua, int index) {
    std::size_t size = 0;
    const char* text = lua_tolstring(lua, index, &size);
    return {text, size};
}

inline void PushText(lua_State* lua, std::string_view text) {
    lua_pushlstring(lua, text.data(), text.size());
}

/// Gives `thread` the hook of `from`, which is about to resume it.
void PassHook(lua_State* from, lua_State* thread);

}  // namespace Zarn::Platform::Lua
