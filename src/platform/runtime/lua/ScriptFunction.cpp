/*
 * Wraps Lua functions so that the host can call them as callbacks or step through them as
 * generators. Both wrappers hold their Lua value in a registry slot through Kept, and each call or
 * step opens an Entry on the interpreter and reads results from its stack. ReadCallback and
 * ReadGenerator build the wrappers, while PushCallback goes the other way and unwraps a callback
 * that began as a script function.
 */
#include "platform/runtime/lua/ScriptFunction.h"

#include "platform/reflect/interfaces/Enumerators.h"
#include "platform/runtime/lua/Failures.h"
#include "platform/runtime/lua/Marshal.h"

namespace Zarn::Platform::Lua {
namespace {

/// Keeps one Lua value for the host.
class Kept {
public:
    // The interpreter must be declared before the slot, since members are initialised in that
    // order and the slot is obtained through it.
    Kept(lua_State* lua, int index)
        : interpreter(Interpreter::Of(lua).shared_from_this()), slot(interpreter->Keep(lua, index)) {}
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    ~Kept() { interpreter->ReleaseLater(slot); }

    const std::shared_ptr<Interpreter> interpreter;
    const int slot;
};

class ScriptFunction final : public Function {
public:
    // Keeping one function twice gives two slots, so equality compares the function's address
    // instead. The slot keeps the function from being collected, so the address stays its own.
    ScriptFunction(lua_State* lua, int index) : m_function(lua, index), m_identity(lua_topointer(lua, index)) {}

    Value Call(std::span<const Value> arguments, TypeUse result) const override {
        // The entry has to live until Read has finished, because the result lies on its stack.
        const Entry entry(*m_function.interpreter);
        entry.Call(m_function.slot, 1, [&](lua_State* lua) { return PushAll(lua, arguments); });
        return result.type ? Read(entry.lua(), -1, result) : Value();
    }
    bool Equals(const Function& other) const override {
        const auto* same = dynamic_cast<const ScriptFunction*>(&other);
        return same && same->m_identity == m_identity && same->m_function.interpreter == m_function.interpreter;
    }
    std::shared_ptr<const Lifetime> lifetime() const override { return m_function.interpreter->lifetime; }

    const Kept& kept() const { return m_function; }

private:
    Kept m_function;
    const void* m_identity;
};

class ScriptGenerator final : public Generator {
public:
    /// The coroutine is on top of the stack.
    ScriptGenerator(lua_State* lua, TypeUse element)
        : m_kept(lua, -1), m_coroutine(lua_tothread(lua, -1)), m_element(element) {}

    // Resumes the coroutine up to its next yield. A normal return ends the walk and its return
    // values are ignored; an error ends it too and is rethrown. Once ended, further calls return
    // false without resuming.
    bool MoveNext() override {
        const Entry entry(*m_kept.interpreter);
        // Catches a coroutine that advances its own generator. The check comes before m_current is
        // cleared, so the refused call changes nothing.
        if (m_isRunning) throw InvalidOperationError("The generator is running already.");
        m_current = {};
        if (m_hasEnded) return false;

        int results = 0;
        PassHook(entry.lua(), m_coroutine);
        m_isRunning = true;
        const int status = lua_resume(m_coroutine, entry.lua(), 0, &results);
        m_isRunning = false;
        m_hasEnded = status != LUA_YIELD;
        if (status == LUA_OK) return false;
        if (m_hasEnded) {
            // The error value lies on the coroutine's stack and is moved to the entry's, where
            // FailureAt looks for it. The coroutine is passed as well.
            lua_xmove(m_coroutine, entry.lua(), 1);
            std::rethrow_exception(FailureAt(entry.lua(), -1, m_coroutine));
        }

        // The nil stands in for a yield without values. Of several values only the first counts:
        // with three, two are popped and the first is moved, which leaves none of them on the
        // coroutine's stack for the next resume.
        lua_pushnil(entry.lua());
        if (results > 0) {
            lua_pop(m_coroutine, results - 1);
            lua_xmove(m_coroutine, entry.lua(), 1);
        }
        m_current = Read(entry.lua(), -1, m_element);
        return true;
    }
    Value UntypedCurrent() override {
        const ScriptLock lock;
        return m_current;
    }

private:
    Kept m_kept;
    lua_State* m_coroutine;
    TypeUse m_element;
    Value m_current;
    bool m_isRunning = false;
    bool m_hasEnded = false;
};

}  // namespace

// The ">" option makes lua_getinfo take the function from the top of the stack and pop it, so a
// copy is pushed and the stack ends as it began.
lua_Debug InspectFunction(lua_State* lua, int index) {
    lua_Debug info{};
    lua_pushvalue(lua, index);
    lua_getinfo(lua, ">u", &info);
    return info;
}

Value ReadCallback(lua_State* lua, int index, const Type& callback) {
    return Interpreter::Of(lua).delegates.Convert(std::make_shared<ScriptFunction>(lua, index), callback);
}

void PushCallback(lua_State* lua, const Value& callback) {
    const auto* holder = dynamic_cast<const FunctionHolder*>(callback.ToCallback(*callback.type()).target().get());
    const auto* own = holder ? dynamic_cast<const ScriptFunction*>(holder->function().get()) : nullptr;
    // A slot number has meaning only in the registry it came from, so a function of another
    // interpreter is pushed as a held host value.
    if (!own || own->kept().interpreter.get() != &Interpreter::Of(lua)) return PushHeld(lua, callback);
    lua_rawgeti(lua, LUA_REGISTRYINDEX, own->kept().slot);
}

bool IsWalkable(const Type& type) {
    // Either the untyped enumerator itself, or a type derived from it whose element type is known.
    return &type == &TypeOf<IEnumerator>() || (type.IsA(TypeOf<IEnumerator>()) && type.shape().element.type);
}

Value ReadGenerator(lua_State* lua, int index, const Type& enumerator) {
    lua_State* coroutine = lua_newthread(lua);
    // A copy of the function is moved to the new thread, where the first resume will start it. The
    // thread can be popped once the generator has kept it.
    lua_pushvalue(lua, index);
    lua_xmove(lua, coroutine, 1);
    const TypeUse element = enumerator.shape().element.type ? enumerator.shape().element : UseOf<Value>();
    const std::shared_ptr<Generator> generator = std::make_shared<ScriptGenerator>(lua, element);
    lua_pop(lua, 1);
    return Value(generator).ConvertTo({&enumerator});
}

}  // namespace Zarn::Platform::Lua
