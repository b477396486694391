#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/base/Event.h"

namespace Zarn::Platform {

class Field;
class Function;
class Method;
class Type;
class Value;
template <class T>
class TypeBuilder;

enum class TypeKind { Any, Bool, Integer, Real, Text, Bytes, Enum, Class, List, Map, Callback, Event };

/// When script code may use an object off the main thread, beyond the members that are marked for it.
enum class ThreadUse {
    MainOnly,
    WhileUnshared,  ///< Its members touch nothing but the object, so it is safe while the host does not hold it.
    Anywhere,
};

/// A type as a field, a parameter or a result declares it. `Ref<T>`, `shared_ptr<T>` and `optional<T>` all declare a
/// nullable `T`.
struct TypeUse {
    const Type* type = nullptr;  ///< Null for "no result".
    bool nullable = false;
};

struct Signature {
    std::vector<TypeUse> parameters;
    TypeUse result;

    /// Such as "(Int32, String) -> Boolean". Two signatures over the same types have the same text.
    std::string ToString() const;
};

/// How to reach a list's elements without knowing their type. `ListView` is the checked way to use it.
struct ListAccess {
    std::size_t (*count)(const void* list);
    Value (*get)(const void* list, std::size_t index);
    void (*set)(void* list, std::size_t index, const Value& element);
    void (*insert)(void* list, std::size_t index, const Value& element);
    void (*erase)(void* list, std::size_t first, std::size_t count);
};

/// The same for maps; see `MapView`.
struct MapAccess {
    std::size_t (*count)(const void* map);
    void (*keys)(const void* map, std::vector<Value>& keys);
    bool (*tryGet)(const void* map, const Value& key, Value& found);
    void (*set)(void* map, const Value& key, const Value& value);
    bool (*erase)(void* map, const Value& key);
};

/// What the compiler knows of a type. Which members are set depends on the kind.
struct TypeShape {
    TypeKind kind = TypeKind::Class;
    std::int64_t least = 0;  ///< Integers and enumerations: the range.
    std::uint64_t most = 0;
    bool isTracked = false;
    bool isAbstract = false;
    ThreadUse threadUse = ThreadUse::MainOnly;
    TypeUse key;      ///< Maps.
    TypeUse element;  ///< Lists and enumerators: the element. Maps: the value. Events: the listener.
    ListAccess list{};
    MapAccess map{};
    Signature signature;  ///< Callbacks.
    Value (*makeEmpty)() = nullptr;
    std::unique_ptr<Tracked> (*makeTracked)() = nullptr;
    bool (*equals)(const void* a, const void* b) = nullptr;
    Value (*copy)(const void* object) = nullptr;
    Value (*wrap)(std::shared_ptr<const Function> function) = nullptr;
    Value (*call)(const AnyCallback& callback, const Value* arguments) = nullptr;
    AnyEvent& (*asEvent)(void* event) = nullptr;
};

/// The one description of a type, which serves templates, the JSON mapper, attributes, calls by name and scripts.
/// Types live as long as the process, do not change once registered, and may be read from any thread.
class Type {
public:
    struct Base {
        const Type* type;
        void* (*upcast)(void* derived);
    };
    struct Enumerator {
        std::string name;
        std::int64_t number;
    };

    explicit Type(const std::type_info& native);
    ~Type();

    /// What templates and scripts call it.
    const std::string& name() const { return m_name; }
    /// With its namespaces, such as "Zarn.TimerMgr".
    const std::string& fullName() const { return m_fullName; }
    const std::type_info& native() const { return m_native; }
    TypeKind kind() const { return m_shape.kind; }
    const TypeShape& shape() const { return m_shape; }
    /// Whether it is copied on assignment, as vectors are.
    bool isValueType() const { return m_isValueType; }
    /// False for a class that is mentioned somewhere but was never registered.
    bool isDescribed() const { return m_isDescribed; }

    const std::vector<Base>& bases() const { return m_bases; }
    /// Whether it is `other` or derives from it.
    bool IsA(const Type& other) const;
    /// The `to` part of an object of this type; null when it has none.
    void* Upcast(void* object, const Type& to) const;

    /// Fields, properties and events in the order of their description, the inherited ones first.
    const std::vector<const Field*>& fields() const { return m_fields; }
    /// Methods, every overload by itself, the inherited ones first.
    const std::vector<const Method*>& methods() const { return m_methods; }
    const std::vector<const Method*>& constructors() const { return m_constructors; }
    const std::vector<Enumerator>& enumerators() const { return m_enumerators; }

    /// The most derived of that name, or null.
    const Field* FindField(std::string_view name) const;
    /// The overload that fits `arguments` best, or null.
    const Method* FindMethod(std::string_view name, std::span<const Value> arguments) const;
    /// Calls the constructor that fits; `ArgumentError` when there is none.
    Value Create(std::span<const Value> arguments) const;
    /// None when `nullable`; otherwise zero, false, or an empty text, container or record.
    Value DefaultValue(bool nullable) const;
    /// The implicit conversion that accepts `value`, or null.
    const Method* FindConversion(const Value& value) const;

private:
    friend class TypeEditor;

    const std::type_info& m_native;
    std::string m_name;
    std::string m_fullName;
    TypeShape m_shape;
    bool m_isValueType = false;
    bool m_isDescribed = false;
    std::vector<Base> m_bases;
    std::vector<const Field*> m_fields;
    std::vector<const Method*> m_methods;
    std::vector<const Method*> m_constructors;
    std::vector<const Method*> m_conversions;
    std::vector<Enumerator> m_enumerators;
    std::vector<std::unique_ptr<Field>> m_ownFields;
    std::vector<std::unique_ptr<Method>> m_ownMethods;
};

/// The description of `T`; defined with `Value`.
template <class T>
const Type& TypeOf();

}  // namespace Zarn::Platform
