/*
 * Converts between JSON trees and described values by walking both recursively. A Reader is
 * steered by the declared type and keeps a path of the keys and indexes it is inside, which goes
 * in front of a mismatch's message. A Writer is steered by the value's actual type and counts its
 * depth. Both take a snapshot of the shared converter tables when they are built, so registration
 * on another thread cannot change a mapping halfway.
 */
#include "platform/reflect/json/JsonMapper.h"

#include <map>
#include <mutex>

#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Views.h"

namespace Zarn::Platform {
namespace {

// Keys are the addresses of types and match exactly: an exporter for one type is not tried for a
// type derived from it.
struct Converters {
    std::map<std::pair<const Type*, const Type*>, JsonMapper::Importer> importers;
    std::map<const Type*, JsonMapper::Exporter> exporters;
};

/// Replaced whole by each registration, so a mapping in progress keeps the tables that it started with.
std::shared_ptr<const Converters> s_converters = std::make_shared<Converters>();
// Guards only the pointer. The tables behind it are never changed once published, so they are read
// without the lock.
std::mutex s_convertersMutex;

std::shared_ptr<const Converters> CurrentConverters() {
    const std::lock_guard lock(s_convertersMutex);
    return s_converters;
}

template <class F>
void ChangeConverters(F change) {
    const std::lock_guard lock(s_convertersMutex);
    // Copying, changing and publishing happen under one lock, or two registrations at once could
    // each start from the same tables and one would be lost. The change must not itself register
    // or look up converters, because the mutex is not recursive.
    auto next = std::make_shared<Converters>(*s_converters);
    change(*next);
    s_converters = std::move(next);
}

class Reader {
public:
    explicit Reader(const JsonReadOptions& options) : m_options(options) {}

    /// Runs one reading, and adds the path to a mismatch.
    template <class F>
    auto Locating(F read) {
        try {
            return read();
        } catch (const JsonError& error) {
            // The path still shows the place of the failure because the pops are plain statements
            // that an exception skips. Popping in a destructor would leave it empty by now. A
            // reader that has failed is therefore not fit for another reading.
            throw JsonError(Path() + error.what());
        }
    }

    Value Read(const Json& json, TypeUse declared) {
        const Type& type = *declared.type;
        // The order of these checks matters. A Json target keeps even a null as JSON, and the
        // resolve callback is not asked about nulls or Json targets, but does come before scalars
        // and containers.
        if (&type == &TypeOf<Json>()) return json;
        if (json.IsNull()) return type.DefaultValue(declared.nullable);
        if (Value resolved; m_options.resolve && m_options.resolve(json, type, resolved)) return resolved;
        if (!json.IsArray() && !json.IsObject()) return ReadScalar(json.AsScalar(), type);

        switch (type.kind()) {
            case TypeKind::Any: return json;
            case TypeKind::List: return ReadList(json, type);
            case TypeKind::Map: return ReadMap(json, type);
            default: return ReadRecord(json, type);
        }
    }

    void Fill(const Value& record, const Json& json) {
        const Type& type = *record.type();
        for (const auto& [key, member] : json.members()) {
            m_path.push_back({.key = &key});
            // Static and read-only fields count as unknown members. If a key occurs twice, both
            // are set in turn and the later one stays.
            const Field* field = type.FindField(key);
            if (field && field->canWrite() && !field->isStatic) {
                // A null for a field that cannot be empty is skipped, so the field keeps what the
                // record already had instead of being reset.
                if (!member.IsNull() || field->type.nullable) field->Set(record, Read(member, field->type));
            } else if (m_options.rejectUnknownMembers) {
                throw JsonError(type.name() + " has no such field.");
            }
            m_path.pop_back();
        }
    }

private:
    // A step with a key is a member, one without is an index. The key points into the JSON being
    // read, which has to outlive the path.
    struct Step {
        const std::string* key = nullptr;
        int index = 0;
    };

    Value ReadScalar(Value scalar, const Type& type) const {
        if (scalar.type() == &type) return scalar;
        // Importers come before the built-in conversion, but after the exact match, so one from a
        // type to itself does not run. The source type depends on the number's size: 5 looks for
        // an importer from Int32, 3000000000 for one from Int64.
        const auto importer = m_converters->importers.find({scalar.type(), &type});
        if (importer != m_converters->importers.end()) return importer->second(scalar);
        if (scalar.FitFor({&type}) == Fit::None)
            throw JsonError(Format("Expected {0}, found \"{1}\".", type.name(), scalar.ToString()));
        return scalar.ConvertTo({&type});
    }

    Value ReadList(const Json& json, const Type& type) {
        const ListView list(type.shape().makeEmpty());
        int index = 0;
        for (const Json& element : json.elements()) {
            m_path.push_back({.index = index++});
            list.Add(Read(element, type.shape().element));
            m_path.pop_back();
        }
        return list.value();
    }

    Value ReadMap(const Json& json, const Type& type) {
        const MapView map(type.shape().makeEmpty());
        const Type& keyType = *type.shape().key.type;
        for (const auto& [key, member] : json.members()) {
            m_path.push_back({.key = &key});
            // JSON keys are text, so for integer keys the text is parsed as JSON: "7" becomes 7,
            // and "abc" raises a parse error.
            const Value boxedKey = keyType.kind() == TypeKind::Integer ? Json::Parse(key).AsScalar() : Value(key);
            map.Set(ReadScalar(boxedKey, keyType), Read(member, type.shape().element));
            m_path.pop_back();
        }
        return map.value();
    }

    Value ReadRecord(const Json& json, const Type& type) {
        // An object given for a type that has no way to make an empty instance is refused like an
        // array.
        if (!json.IsObject() || !type.shape().makeEmpty) {
            throw JsonError(Format("Expected {0}, found {1}.", type.name(), json.IsArray() ? "an array" : "an object"));
        }
        Value record = type.shape().makeEmpty();
        Fill(record, json);
        return record;
    }

    std::string Path() const {
        std::string path;
        // The steps items, 2 and price give "items[2].price: ".
        for (const Step& step : m_path)
            path += step.key ? (path.empty() ? "" : ".") + *step.key : Format("[{0}]", step.index);
        return path.empty() ? path : path + ": ";
    }

    // Held by reference, so the options must live as long as the reader.
    const JsonReadOptions& m_options;
    std::shared_ptr<const Converters> m_converters = CurrentConverters();
    std::vector<Step> m_path;
};

class Writer {
public:
    Json Write(const Value& value, int depth) const {
        if (value.IsNull()) return {};
        // The root has depth 0. A value that holds itself would recurse until the stack ran out;
        // here it stops at depth 257.
        if (depth > Json::kMaxDepth) {
            throw JsonError(
                Format("A {0} is nested deeper than {1}; does it hold itself?", value.type()->name(), Json::kMaxDepth));
        }
        if (const Json* json = value.TryGet<Json>()) return *json;
        const auto exporter = m_converters->exporters.find(value.type());
        if (exporter != m_converters->exporters.end()) return exporter->second(value);

        switch (value.type()->kind()) {
            case TypeKind::Bool: return value.As<bool>();
            case TypeKind::Integer:
            case TypeKind::Enum:
                // The sign of the type's least value picks the accessor, since the upper half of
                // an unsigned 64-bit range does not fit a signed one. Enums are written as their
                // numbers.
                return value.type()->shape().least < 0 ? Json(value.As<std::int64_t>())
                                                       : Json(value.As<std::uint64_t>());
            case TypeKind::Real: return Strings::ParseDouble(value.ToString());  // A float keeps its short digits.
            case TypeKind::Text:
            case TypeKind::Bytes: return value.As<std::string>();
            case TypeKind::List: return WriteList(ListView(value), depth + 1);
            case TypeKind::Map: return WriteMap(MapView(value), depth + 1);
            default: return WriteRecord(value, depth + 1);
        }
    }

private:
    Json WriteList(const ListView& list, int depth) const {
        std::vector<Json> elements;
        for (int index = 0; index < list.Count(); ++index) elements.push_back(Write(list.Get(index), depth));
        return Json::Array(std::move(elements));
    }

    Json WriteMap(const MapView& map, int depth) const {
        std::vector<Json::Member> members;
        // An integer key 7 becomes "7", which ReadMap parses back.
        for (const Value& key : map.Keys()) members.emplace_back(key.ToString(), Write(map.Get(key), depth));
        return Json::Object(std::move(members));
    }

    Json WriteRecord(const Value& record, int depth) const {
        std::vector<Json::Member> members;
        for (const Field* field : record.type()->fields()) {
            if (field->isSaved() && !field->isProperty)
                members.emplace_back(field->name, Write(field->Get(record), depth));
        }
        return Json::Object(std::move(members));
    }

    std::shared_ptr<const Converters> m_converters = CurrentConverters();
};

}  // namespace

Value JsonMapper::Read(const Json& json, TypeUse declared, const JsonReadOptions& options) {
    Reader reader(options);
    return reader.Locating([&] { return reader.Read(json, declared); });
}

void JsonMapper::Fill(const Value& record, const Json& json, const JsonReadOptions& options) {
    // Without a record there is no type to look fields up in.
    if (record.IsNull()) throw ArgumentNullError("There is no record to fill.");
    Reader reader(options);
    // Fields are set one by one, so a mismatch midway leaves the earlier ones changed.
    reader.Locating([&] { reader.Fill(record, json); });
}

Json JsonMapper::Write(const Value& value) {
    return Writer().Write(value, 0);
}

void JsonMapper::AddImporter(const Type& source, const Type& target, Importer importer) {
    ChangeConverters([&](Converters& next) { next.importers[{&source, &target}] = std::move(importer); });
}

void JsonMapper::AddExporter(const Type& type, Exporter exporter) {
    ChangeConverters([&](Converters& next) { next.exporters[&type] = std::move(exporter); });
}

void JsonMapper::ClearConverters() {
    ChangeConverters([](Converters& next) { next = {}; });
}

void JsonMapper::Describe(TypeBuilder<JsonMapper>& type) {
    type.StaticMethod("ToJson", &JsonMapper::ToJson).AnyThread();
    // The type is asked for as nullable, so the text null is read as an empty value where the type
    // allows one.
    type.StaticMethod("ToObject", [](const Type& wanted,
                                     std::string_view text) { return Read(Json::Parse(text), {&wanted, true}); })
        .AnyThread();
}

}  // namespace Zarn::Platform
