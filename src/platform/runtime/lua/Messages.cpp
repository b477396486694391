#include "platform/runtime/lua/Messages.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/runtime/lua/Failures.h"
#include "platform/runtime/lua/Marshal.h"

namespace Zarn::Platform::Lua {
namespace {

using google::protobuf::Message;
using google::protobuf::Reflection;
using Descriptor = google::protobuf::FieldDescriptor;

/// As deep as protobuf itself parses.
constexpr int kMostLevels = 100;

void FillMessage(lua_State* lua, Message& message, int level);
void PushMessage(lua_State* lua, const Message& message);

int ReadEnumerator(lua_State* lua, const Descriptor& field) {
    if (lua_type(lua, -1) != LUA_TSTRING) return ReadAs<int>(lua, -1);
    const auto* named = field.enum_type()->FindValueByName(std::string(TextAt(lua, -1)));
    if (!named) throw InvalidCastError(Format("{0} has no value {1}.", field.enum_type()->name(), TextAt(lua, -1)));
    return named->number();
}

void StoreScalar(lua_State* lua, Message& message, const Descriptor& field) {
    using R = Reflection;
    const auto store = [&]<class T>(T value, auto set, auto add) {
        (message.GetReflection()->*(field.is_repeated() ? add : set))(&message, &field, std::move(value));
    };
    switch (field.cpp_type()) {
        case Descriptor::CPPTYPE_INT32: return store(ReadAs<std::int32_t>(lua, -1), &R::SetInt32, &R::AddInt32);
        case Descriptor::CPPTYPE_INT64: return store(ReadAs<std::int64_t>(lua, -1), &R::SetInt64, &R::AddInt64);
        case Descriptor::CPPTYPE_UINT32: return store(ReadAs<std::uint32_t>(lua, -1), &R::SetUInt32, &R::AddUInt32);
        case Descriptor::CPPTYPE_UINT64: return store(ReadAs<std::uint64_t>(lua, -1), &R::SetUInt64, &R::AddUInt64);
        case Descriptor::CPPTYPE_FLOAT: return store(ReadAs<float>(lua, -1), &R::SetFloat, &R::AddFloat);
        case Descriptor::CPPTYPE_DOUBLE: return store(ReadAs<double>(lua, -1), &R::SetDouble, &R::AddDouble);
        case Descriptor::CPPTYPE_BOOL: return store(ReadAs<bool>(lua, -1), &R::SetBool, &R::AddBool);
        case Descriptor::CPPTYPE_ENUM: return store(ReadEnumerator(lua, field), &R::SetEnumValue, &R::AddEnumValue);
        default: return store(ReadAs<std::string>(lua, -1), &R::SetString, &R::AddString);
    }
}

/// Takes the value on top of the stack into a single field, or appends it to a repeated one.
void Store(lua_State* lua, Message& message, const Descriptor& field, int level) {
    const Reflection& access = *message.GetReflection();
    if (field.cpp_type() == Descriptor::CPPTYPE_MESSAGE) {
        FillMessage(
            lua, field.is_repeated() ? *access.AddMessage(&message, &field) : *access.MutableMessage(&message, &field),
            level + 1);
    } else {
        try {
            StoreScalar(lua, message, field);
        } catch (const InvalidCastError& error) {
            throw InvalidCastError(field.full_name() + ": " + error.what());
        }
    }
    lua_pop(lua, 1);
}

void RequireTable(lua_State* lua, const std::string& what) {
    if (!lua_istable(lua, -1))
        throw InvalidCastError(Format("{0}: Expected a table, got {1}.", what, luaL_typename(lua, -1)));
}

/// Takes the table on top of the stack.
void StoreAll(lua_State* lua, Message& message, const Descriptor& field, int level) {
    RequireTable(lua, field.full_name());
    if (field.is_map()) {
        for (lua_pushnil(lua); lua_next(lua, -2);) {
            Message& entry = *message.GetReflection()->AddMessage(&message, &field);
            Store(lua, entry, *field.message_type()->map_value(), level);
            lua_pushvalue(lua, -1);
            Store(lua, entry, *field.message_type()->map_key(), level);
        }
    } else {
        for (lua_Unsigned position = 1; position <= lua_rawlen(lua, -1); ++position) {
            lua_rawgeti(lua, -1, static_cast<lua_Integer>(position));
            Store(lua, message, field, level);
        }
    }
    lua_pop(lua, 1);
}

/// From the table on top of the stack. A key that is no field is a mistake, unless the table is a script object.
void FillMessage(lua_State* lua, Message& message, int level) {
    const auto& type = *message.GetDescriptor();
    RequireTable(lua, type.full_name());
    if (level > kMostLevels)
        throw OverflowError(Format("A {0} is nested too deeply; does it hold itself?", type.name()));
    Reserve(lua, LUA_MINSTACK);
    const bool isObject = ClassOfObjectAt(lua, -1) != nullptr;
    for (lua_pushnil(lua); lua_next(lua, -2);) {
        const bool isName = lua_type(lua, -2) == LUA_TSTRING;
        const Descriptor* field = isName ? type.FindFieldByName(std::string(TextAt(lua, -2))) : nullptr;
        if (!field && !isObject)
            throw KeyNotFoundError(Format("{0} has no field {1}.", type.name(), ReadAny(lua, -2).ToString()));
        if (!field) {
            lua_pop(lua, 1);
        } else {
            (field->is_repeated() ? StoreAll : Store)(lua, message, *field, level);
        }
    }
}

/// A single field's value, or the one at `index` of a repeated field.
void PushField(lua_State* lua, const Message& message, const Descriptor& field, int index = 0) {
    using R = Reflection;
    const Reflection& access = *message.GetReflection();
    const auto push = [&](auto get, auto getAt) {
        Push(lua, field.is_repeated() ? (access.*getAt)(message, &field, index) : (access.*get)(message, &field));
    };
    switch (field.cpp_type()) {
        case Descriptor::CPPTYPE_INT32: return push(&R::GetInt32, &R::GetRepeatedInt32);
        case Descriptor::CPPTYPE_INT64: return push(&R::GetInt64, &R::GetRepeatedInt64);
        case Descriptor::CPPTYPE_UINT32: return push(&R::GetUInt32, &R::GetRepeatedUInt32);
        case Descriptor::CPPTYPE_UINT64: return push(&R::GetUInt64, &R::GetRepeatedUInt64);
        case Descriptor::CPPTYPE_FLOAT: return push(&R::GetFloat, &R::GetRepeatedFloat);
        case Descriptor::CPPTYPE_DOUBLE: return push(&R::GetDouble, &R::GetRepeatedDouble);
        case Descriptor::CPPTYPE_BOOL: return push(&R::GetBool, &R::GetRepeatedBool);
        case Descriptor::CPPTYPE_ENUM: return push(&R::GetEnumValue, &R::GetRepeatedEnumValue);
        case Descriptor::CPPTYPE_STRING: return push(&R::GetString, &R::GetRepeatedString);
        case Descriptor::CPPTYPE_MESSAGE:
            return PushMessage(lua, field.is_repeated() ? access.GetRepeatedMessage(message, &field, index)
                                                        : access.GetMessage(message, &field));
    }
}

void PushRepeated(lua_State* lua, const Message& message, const Descriptor& field) {
    const Reflection& access = *message.GetReflection();
    lua_newtable(lua);
    for (int index = 0; index < access.FieldSize(message, &field); ++index) {
        if (field.is_map()) {
            const Message& entry = access.GetRepeatedMessage(message, &field, index);
            PushField(lua, entry, *field.message_type()->map_key());
            PushField(lua, entry, *field.message_type()->map_value());
        } else {
            lua_pushinteger(lua, index + 1);
            PushField(lua, message, field, index);
        }
        lua_rawset(lua, -3);
    }
}

/// A field that can be absent is nil then; any other has its default.
void PushMessage(lua_State* lua, const Message& message) {
    Reserve(lua, LUA_MINSTACK);
    const auto& type = *message.GetDescriptor();
    lua_createtable(lua, 0, type.field_count());
    for (int index = 0; index < type.field_count(); ++index) {
        const Descriptor& field = *type.field(index);
        if (field.has_presence() && !message.GetReflection()->HasField(message, &field)) continue;
        field.is_repeated() ? PushRepeated(lua, message, field) : PushField(lua, message, field);
        lua_setfield(lua, -2, field.name().c_str());
    }
}

std::unique_ptr<Message> NamedMessage(lua_State* lua) {
    return Interpreter::Of(lua).messages.Make(ReadAs<std::string>(lua, 1));
}

int Encode(lua_State* lua) {
    const std::unique_ptr<Message> message = NamedMessage(lua);
    lua_settop(lua, 2);
    if (!lua_isnil(lua, 2)) FillMessage(lua, *message, 0);
    if (!message->IsInitialized())
        throw ArgumentError("Required fields are missing: " + message->InitializationErrorString());
    PushText(lua, message->SerializeAsString());
    return 1;
}

/// The same message with the text of every string field made UTF-8, which protobuf requires of them. Nothing when the
/// bytes are no message at all.
std::optional<std::string> WithValidText(const std::string& bytes, const google::protobuf::Descriptor& type,
                                         int level) {
    google::protobuf::UnknownFieldSet fields;
    if (level > kMostLevels || !fields.ParseFromString(bytes)) return std::nullopt;
    for (int index = 0; index < fields.field_count(); ++index) {
        google::protobuf::UnknownField& field = *fields.mutable_field(index);
        const Descriptor* described = type.FindFieldByNumber(field.number());
        if (!described || field.type() != google::protobuf::UnknownField::TYPE_LENGTH_DELIMITED) continue;
        if (described->type() == Descriptor::TYPE_STRING) {
            *field.mutable_length_delimited() = Strings::ToValidUtf8(field.length_delimited());
        } else if (described->type() == Descriptor::TYPE_MESSAGE) {
            auto inner = WithValidText(field.length_delimited(), *described->message_type(), level + 1);
            if (!inner) return std::nullopt;
            *field.mutable_length_delimited() = std::move(*inner);
        }
    }
    std::string repaired;
    if (!fields.SerializeToString(&repaired)) return std::nullopt;
    return repaired;
}

int Decode(lua_State* lua) {
    const std::unique_ptr<Message> message = NamedMessage(lua);
    const auto bytes = ReadAs<std::string>(lua, 2);
    if (message->ParseFromString(bytes)) {
        PushMessage(lua, *message);
        return 1;
    }
    // A server may send text in another encoding: it arrives with its foreign bytes replaced.
    const std::optional<std::string> repaired = WithValidText(bytes, *message->GetDescriptor(), 0);
    if (!repaired || !message->ParseFromString(*repaired))
        throw FormatError("These bytes are not a " + message->GetTypeName() + ".");
    PushMessage(lua, *message);
    return 1;
}

}  // namespace

void OpenMessages(lua_State* lua) {
    static constexpr luaL_Reg kFunctions[] = {{"Encode", Protected<Encode>}, {"Decode", Protected<Decode>}, {}};
    lua_newtable(lua);
    luaL_setfuncs(lua, kFunctions, 0);
    lua_setglobal(lua, "Proto");
}

}  // namespace Zarn::Platform::Lua
