/*
 * Redirects `JsonMapper.ToObject` for script classes and adds an exporter for script tables.
 * Reading goes down through Reader, which builds an object and picks for each member a script
 * class, a host type or plain Lua values. Writing goes through WriteTable, which hands each value
 * back to JsonMapper and is entered again for nested tables.
 */
#include "platform/runtime/ScriptJson.h"

#include "platform/base/text/Format.h"
#include "platform/reflect/Members.h"
#include "platform/reflect/json/JsonMapper.h"
#include "platform/runtime/lua/Library.h"
#include "platform/runtime/lua/Marshal.h"

namespace Zarn::Platform {
namespace {

using namespace Lua;

class Reader {
public:
    explicit Reader(ScriptDomain& domain) : m_domain(domain) {}

    Value ReadObject(const Json& json, const ScriptType& type) {
        if (json.IsNull()) return {};
        const std::span<const Json::Member> members = json.members();
        const std::vector<ScriptField> fields = type.fields();
        // The constructor runs first, without arguments, so what it sets stays in place for
        // members that the JSON leaves out.
        const Value object = CallKept(m_domain.interpreter(), type.classValue, {});
        for (const auto& [name, member] : members) {
            const auto field = std::ranges::find(fields, name, &ScriptField::name);
            object.Get<ScriptObject>().SetField(name,
                                                field == fields.end() ? ReadPlain(member) : ReadField(member, *field));
        }
        return object;
    }

private:
    /// A table of what `read` makes of each element or member.
    Value ReadTable(const Json& json, const auto& read) {
        const Entry entry(m_domain.interpreter());
        lua_State* lua = entry.lua();
        lua_newtable(lua);
        const auto set = [&](const Value& key, const Json& value) {
            // The value is read before anything is pushed, so nested tables are finished by then.
            // Key and value then lie above the table, which puts it at -3, and lua_rawset pops
            // both.
            PushAll(lua, std::array{key, read(value)});
            lua_rawset(lua, -3);
        };
        if (json.IsObject()) {
            for (const auto& [name, member] : json.members()) set(name, member);
        } else {
            // Lua positions start at 1: ["a", "b"] becomes t[1] = "a", t[2] = "b". WriteTable
            // takes the 1 off again.
            for (int position = 1; const Json& element : json.elements()) set(position++, element);
        }
        return ReadAny(lua, -1);
    }

    Value ReadPlain(const Json& json) {
        if (!json.IsArray() && !json.IsObject()) return json.AsScalar();
        return ReadTable(json, [&](const Json& part) { return ReadPlain(part); });
    }

    Value ReadField(const Json& json, const ScriptField& field) {
        // A script class hides a host type of the same name.
        const ScriptType* scriptType = m_domain.FindType(field.typeName);
        const Type* hostType = scriptType ? nullptr : TypeRegistry::Find(field.typeName);
        if (!scriptType && !hostType) throw JsonError(Format("{0}: There is no type {1}.", field.name, field.typeName));

        const auto read = [&](const Json& one) {
            return scriptType ? ReadObject(one, *scriptType) : JsonMapper::Read(one, {hostType, true});
        };
        try {
            // For a list, the declared type is that of each element, so the table is built here
            // and `read` sees one element at a time.
            return field.isList && !json.IsNull() ? ReadTable(json, read) : read(json);
        } catch (const JsonError& error) {
            // Each level puts its name in front, so the message becomes a path: an unknown type
            // Foo on `count` inside `item` reads "item: count: There is no type Foo."
            throw JsonError(field.name + ": " + error.what());
        }
    }

    ScriptDomain& m_domain;
};

Value ToObject(ScriptDomain& domain, std::span<const Value> arguments) {
    const Json json = Json::Parse(arguments[1].As<std::string>());
    const auto* scriptType = arguments[0].TryGet<ScriptType>();
    if (!scriptType) return JsonMapper::Read(json, {&arguments[0].Get<Type>(), true});
    // Compared by address: a class of the same name from another domain is refused, as Reader
    // would build its object in this domain's interpreter.
    if (domain.FindType(scriptType->name()) != scriptType)
        throw ArgumentError("There is no class " + scriptType->name() + ".");
    return Reader(domain).ReadObject(json, *scriptType);
}

/// A table without a class whose keys are 1 to n is an array.
Json WriteTable(const ScriptObject& object) {
    thread_local int s_depth = 0;
    // Takes the level off on every way out, including the throw just below and errors from nested
    // values.
    const std::unique_ptr<int, void (*)(int*)> level(&++s_depth, [](int* depth) { --*depth; });
    if (s_depth > Json::kMaxDepth / 2) throw JsonError("A table is nested too deeply; does it hold itself?");

    const Entry entry(object.interpreter());
    lua_State* lua = entry.lua();
    Push(lua, object.Share());
    if (!lua_istable(lua, -1)) throw JsonError(Format("A {0} cannot be written as JSON.", luaL_typename(lua, -1)));

    std::vector<std::pair<Value, Value>> entries;
    // Everything is copied out before any value is written, since writing comes back to this
    // interpreter for nested tables. The pop leaves the key on top, which lua_next needs to go on.
    for (lua_pushnil(lua); lua_next(lua, -2); lua_pop(lua, 1)) entries.emplace_back(ReadAny(lua, -2), ReadAny(lua, -1));
    // Keys are distinct, so n integers within 1 to n leave no gap. Keys 1 and 3 fail, as 3 exceeds
    // the count of 2, and are written as members "1" and "3". An empty table without a class
    // passes and becomes [].
    const auto isPosition = [&](const auto& one) {
        return one.first.type() == &TypeOf<int>() && one.first.template As<int>() >= 1 &&
               one.first.template As<int>() <= std::ssize(entries);
    };
    if (!object.hasType() && std::ranges::all_of(entries, isPosition)) {
        std::vector<Json> elements(entries.size());
        // lua_next keeps to no order, so each element is placed by its key.
        for (const auto& [position, value] : entries) elements[position.As<int>() - 1] = JsonMapper::Write(value);
        return Json::Array(std::move(elements));
    }
    // The map sorts names as text, so "10" comes before "2".
    std::map<std::string, Json> members;
    for (const auto& [key, value] : entries) members[key.ToString()] = JsonMapper::Write(value);
    return Json::Object({members.begin(), members.end()});
}

}  // namespace

void ScriptJson::RegisterRedirections(ScriptDomain& domain) {
    for (const Method* method : TypeOf<JsonMapper>().methods()) {
        if (method->name == "ToObject") domain.RegisterRedirection(*method, &ToObject);
    }
    // The exporter needs no domain: WriteTable takes the interpreter from the object it is given.
    JsonMapper::AddExporter(TypeOf<ScriptObject>(),
                            [](const Value& table) { return WriteTable(table.Get<ScriptObject>()); });
}

}  // namespace Zarn::Platform
