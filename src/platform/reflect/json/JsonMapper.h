#pragma once

#include <string>
#include <string_view>

#include "platform/reflect/Value.h"
#include "platform/reflect/json/Json.h"

namespace Zarn::Platform {

struct JsonReadOptions {
    /// A member that the record lacks is an error instead of being ignored.
    bool rejectUnknownMembers = false;
    /// Asked first for every value; what it answers with false is mapped as usual. Templates resolve references here.
    Callback<bool(const Json& json, const Type& wanted, Value& resolved)> resolve;
};

/// Maps JSON to described records, lists and maps, and back. Any thread may map and register.
///
/// Reading fills fields and writable properties by name; null leaves what cannot be empty at its default. Writing
/// gives the plain fields in the order of their description. A mismatch is a `JsonError` that names the path to it,
/// while an importer's own error reaches the caller as it is.
class JsonMapper {
public:
    using Importer = Callback<Value(const Value&)>;
    using Exporter = Callback<Json(const Value&)>;

    template <class T>
    static T ToObject(std::string_view text) {
        return Read(Json::Parse(text), UseOf<T>()).template As<T>();
    }
    static std::string ToJson(const Value& value) { return Write(value).Dump(); }

    static Value Read(const Json& json, TypeUse declared, const JsonReadOptions& options = {});
    /// Reads a JSON object's members into an existing record.
    static void Fill(const Value& record, const Json& json, const JsonReadOptions& options = {});
    static Json Write(const Value& value);

    /// `Source` is a type that `Json::AsScalar` gives. A second importer for the same pair replaces the first.
    template <class Source, class Target>
    static void RegisterImporter(Target (*import)(const Source&)) {
        AddImporter(*UseOf<Source>().type, *UseOf<Target>().type,
                    [import](const Value& value) { return Value(import(value.As<Source>())); });
    }
    template <class T>
    static void RegisterExporter(Json (*write)(const T&)) {
        AddExporter(*UseOf<T>().type, [write](const Value& value) { return write(UnboxArgument<T>(value)); });
    }
    static void AddImporter(const Type& source, const Type& target, Importer importer);
    static void AddExporter(const Type& type, Exporter exporter);
    static void ClearConverters();

    static void Describe(TypeBuilder<JsonMapper>& type);
};

}  // namespace Zarn::Platform
