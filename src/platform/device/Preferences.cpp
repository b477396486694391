/*
 * Keeps typed values in memory and mirrors them to one JSON file. The static methods all go to a
 * single engine service, which reads the file when it is constructed. Changes only set a flag;
 * `Save` writes the whole map when the flag is set, whether called directly, in the input phase or
 * from the destructor.
 */
#include "platform/device/Preferences.h"

#include <cmath>
#include <map>
#include <variant>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/json/Json.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {
namespace {

using Stored = std::variant<int, float, std::string>;

// JSON does not tell 1.0 from 1, so a float is written as an array of one number.
Json ToJson(const Stored& value) {
    // JSON has no infinity or NaN, so such a float is stored as 0.
    if (const float* real = std::get_if<float>(&value)) return Json::Array({std::isfinite(*real) ? *real : 0.0});
    if (const int* whole = std::get_if<int>(&value)) return *whole;
    return std::get<std::string>(value);
}

// Reverses `ToJson`: a string stays one, [1.5] becomes the float 1.5, and a bare 3 becomes the int
// 3.
Stored FromJson(const Json& json) {
    if (json.IsString()) return json.AsString();
    if (json.IsArray() && json.elements().size() == 1) return static_cast<float>(json.elements().front().AsNumber());
    return static_cast<int>(json.AsInteger());
}

class PreferenceStore : public EngineService {
public:
    PreferenceStore() {
        if (!Files::Exists(m_file)) return;
        try {
            const Json json = Json::Parse(Files::Read(m_file));
            for (const auto& [key, value] : json.members()) m_values[key] = FromJson(value);
        } catch (const Error& error) {
            // Entries read before the error are dropped too, so the store starts empty and not
            // half filled.
            m_values.clear();
            Log::Error(m_file + " is damaged and has been set aside: " + error.what());
            // Moving the file away keeps the next save from overwriting it.
            Guarded([&] { Files::Rename(m_file, m_file + ".damaged"); });
        }
    }
    ~PreferenceStore() override { Save(); }

    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::Input) Save();
    }

    bool Has(const std::string& key) const { return m_values.contains(key); }
    // The `|=` keeps a change that is already waiting when this key does not exist.
    void Delete(const std::string& key) { m_hasChanges |= m_values.erase(key) > 0; }

    template <class T>
    T Get(const std::string& key, const T& fallback) const {
        const auto found = m_values.find(key);
        // `get_if` gives null for another alternative, so an int stored under the key is not
        // converted for `GetFloat`.
        const T* value = found == m_values.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }

    void Set(const std::string& key, const Stored& value) {
        // `Has` must come first, because `[]` would insert an int 0 for a new key, and setting
        // that key to 0 would then look like no change. Variants of different kinds are unequal,
        // so replacing 1 by 1.0f counts as a change.
        m_hasChanges |= !Has(key) || m_values[key] != value;
        m_values[key] = value;
    }

    void Save() {
        // The flag is cleared even when there is no file to write to.
        if (!std::exchange(m_hasChanges, false) || m_file.empty()) return;
        std::vector<Json::Member> members;
        for (const auto& [key, value] : m_values) members.emplace_back(key, ToJson(value));
        Guarded([&] { Files::WriteAtomically(m_file, Json::Object(std::move(members)).Dump()); });
    }

private:
    // A copy taken at construction: the path must be set before the store is first used, and the
    // final save does not depend on `Device` still holding it.
    std::string m_file = Device::preferencesFile;
    std::map<std::string, Stored> m_values;
    bool m_hasChanges = false;
};

PreferenceStore& Store() {
    return Engine::Service<PreferenceStore>();
}

}  // namespace

bool Preferences::HasKey(const std::string& key) {
    return Store().Has(key);
}

void Preferences::DeleteKey(const std::string& key) {
    Store().Delete(key);
}

int Preferences::GetInt(const std::string& key, int fallback) {
    return Store().Get(key, fallback);
}

float Preferences::GetFloat(const std::string& key, float fallback) {
    return Store().Get(key, fallback);
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    return Store().Get(key, fallback);
}

void Preferences::SetInt(const std::string& key, int value) {
    Store().Set(key, value);
}

void Preferences::SetFloat(const std::string& key, float value) {
    Store().Set(key, value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Store().Set(key, value);
}

void Preferences::Save() {
    Store().Save();
}

void Preferences::Describe(TypeBuilder<Preferences>& type) {
    // A function pointer carries no default arguments, so those of the header are repeated here
    // and must be kept equal.
    type.StaticMethod("GetInt", &GetInt).Defaults(0);
    type.StaticMethod("GetFloat", &GetFloat).Defaults(0.0f);
    type.StaticMethod("GetString", &GetString).Defaults("");
    type.StaticMethod("HasKey", &HasKey)
        .StaticMethod("DeleteKey", &DeleteKey)
        .StaticMethod("SetInt", &SetInt)
        .StaticMethod("SetFloat", &SetFloat)
        .StaticMethod("SetString", &SetString)
        .StaticMethod("Save", &Save);
}

}  // namespace Zarn::Platform
