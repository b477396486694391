/*
 * Keeps one counterpart for each object that crosses between Lua and the host, using two weak
 * registry tables that Open must create first. For a script value, HandleOf finds or makes a
 * record and returns a shared pointer to it whose control block pins the value; AdaptorOf builds
 * on that handle and stores its adaptors in the record. For a host object, PushHostObject reuses
 * the userdata filed under an identity number, or wraps the object and files it.
 */
#include "platform/runtime/lua/ObjectTable.h"

#include "platform/runtime/lua/Marshal.h"

namespace Zarn::Platform::Lua {
namespace {

// Their addresses are keys of Lua's registry.
char s_scriptObjectsKey;
char s_hostObjectsKey;

// The owner behind each handle that HandleOf gives out. When the last copy of that handle goes,
// the destructor hands the registry slot to ReleaseLater, and the script value is no longer held
// by it.
struct Pin {
    std::shared_ptr<ScriptObject> object;
    int kept = 0;

    ~Pin() { object->interpreter().ReleaseLater(kept); }
};

// With mode "k" an entry lasts as long as its script value, with "v" as long as its userdata.
// Neither table keeps alive what it maps.
void MakeWeakTable(lua_State* lua, const void* key, const char* mode) {
    lua_newtable(lua);
    lua_newtable(lua);
    lua_pushstring(lua, mode);
    lua_setfield(lua, -2, "__mode");
    lua_setmetatable(lua, -2);
    lua_rawsetp(lua, LUA_REGISTRYINDEX, key);
}

/// The userdata holds the record, so this pointer is a second owner and not yet a pin.
std::shared_ptr<ScriptObject> RecordOf(lua_State* lua, int index) {
    // The table and the lookup result stay on the stack until the final pop of two. With key and
    // new userdata pushed above them, the table is at -4 for the rawset.
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &s_scriptObjectsKey);
    lua_pushvalue(lua, index);
    lua_rawget(lua, -2);
    const Value* held = HeldAt(lua, -1);
    std::shared_ptr<ScriptObject> record;
    if (held && held->type()) {
        record = held->As<std::shared_ptr<ScriptObject>>();
    } else {
        record = std::make_shared<ScriptObject>(Interpreter::Of(lua).shared_from_this(), ClassOfObjectAt(lua, index));
        lua_pushvalue(lua, index);
        PushHeld(lua, record);
        lua_rawset(lua, -4);
    }
    lua_pop(lua, 2);
    return record;
}

/// A destroyed object's address may be used again, but not that of its lifetime while a value holds it. Elsewhere the
/// type tells a record from its first field.
lua_Integer IdentityOf(const Value& value) {
    const void* address = value.type()->shape().isTracked ? value.owner().get() : value.data();
    const auto type = value.type()->shape().isTracked ? 0 : reinterpret_cast<std::uintptr_t>(value.type());
    return static_cast<lua_Integer>(reinterpret_cast<std::uintptr_t>(address) + type * 0x9E3779B97F4A7C15U);
}

// Needed after a lookup by identity, because that number is only a hash and two different objects
// can share it.
bool IsSameObject(const Value& a, const Value& b) {
    if (a.holding() == Value::Holding::Tracked && a.owner() != b.owner()) return false;
    return a.type() == b.type() && a.data() == b.data();
}

}  // namespace

void ObjectTable::Open(lua_State* lua) {
    MakeWeakTable(lua, &s_scriptObjectsKey, "k");
    MakeWeakTable(lua, &s_hostObjectsKey, "v");
}

std::shared_ptr<ScriptObject> ObjectTable::HandleOf(lua_State* lua, int index) {
    // RecordOf pushes values before it uses the index, which would shift a relative index such as
    // -1.
    index = lua_absindex(lua, index);
    const std::shared_ptr<ScriptObject> record = RecordOf(lua, index);
    if (std::shared_ptr<ScriptObject> handle = record->m_shared.lock()) return handle;

    // Each new pin takes a fresh slot. Pin has its own copy of the number, so a later change of
    // m_kept cannot make it release the wrong slot.
    record->m_kept = Interpreter::Of(lua).Keep(lua, index);
    std::shared_ptr<ScriptObject> handle(std::make_shared<Pin>(record, record->m_kept), record.get());
    record->m_shared = handle;
    return handle;
}

Value ObjectTable::AdaptorOf(lua_State* lua, int index, const CrossBindingAdaptor& record) {
    const std::shared_ptr<ScriptObject> handle = HandleOf(lua, index);
    Values& adaptors = handle->m_adaptors;
    auto adaptor = std::ranges::find(adaptors, &record.AdaptorObjectType(), &Value::type);
    if (adaptor == adaptors.end()) {
        // The script object owns the adaptor, so the adaptor's pointer back owns nothing.
        const std::shared_ptr<ScriptObject> unowned(std::shared_ptr<void>(), handle.get());
        // Inserting at the end position that the failed search returned appends the adaptor, and
        // the iterator then points to it.
        adaptor = adaptors.insert(adaptor, record.CreateAdaptorObject(Interpreter::Of(lua).domain, unowned));
    }
    // The handle is the owner here, so a host that holds only the adaptor still pins the script
    // object behind it.
    return Value::OfObject(*adaptor->type(), adaptor->data(), handle, Value::Holding::Shared);
}

void ObjectTable::PushHostObject(lua_State* lua, const Value& value) {
    const lua_Integer identity = IdentityOf(value);
    lua_rawgetp(lua, LUA_REGISTRYINDEX, &s_hostObjectsKey);
    lua_rawgeti(lua, -1, identity);
    if (const Value* known = HeldAt(lua, -1); !known || !IsSameObject(*known, value)) {
        lua_pop(lua, 1);
        PushHeld(lua, value);
        // The rawseti consumes one copy, and the other stays as the result once the table below it
        // is removed.
        lua_pushvalue(lua, -1);
        lua_rawseti(lua, -3, identity);
    }
    lua_remove(lua, -2);
}

}  // namespace Zarn::Platform::Lua
