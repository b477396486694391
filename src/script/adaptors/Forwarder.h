#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "core/Shell.h"
#include "platform/base/text/Format.h"
#include "platform/reflect/interfaces/Generic.h"
#include "platform/runtime/CrossBindingAdaptor.h"
#include "platform/runtime/ScriptDomain.h"

namespace Zarn {

/// In place of a parameter count: the first method of the name that the class itself declares.
constexpr int kByName = -1;

/// How a host member finds its script method.
struct MethodRule {
    struct Lookup {
        std::string_view name;
        int parameterCount = kByName;
        std::string_view prefix = {};  ///< Of an explicit implementation, such as "System.IDisposable.".
    };

    /// Members with the same key share what the first of them finds.
    std::string_view key;
    /// Tried in order.
    std::array<Lookup, 4> lookups;
    bool remembersMissing = true;

    /// The usual rule: the plain name, then the same with the prefix.
    static constexpr MethodRule Of(std::string_view prefix, std::string_view name, int parameterCount = kByName) {
        return {name, {{{name, parameterCount}, {name, parameterCount, prefix}}}};
    }
};

/// The base of every adaptor object: the three ways in which a host member reaches the script object. Each member
/// looks its script member up once. Nothing is caught or logged here; a result of the wrong type is an
/// `InvalidCastError`, and none for a value type a `NullReferenceError`.
class Forwarder : public IAdaptorObject {
public:
    /// Stands for nothing: every member raises `NullReferenceError`.
    Forwarder() = default;
    explicit Forwarder(std::shared_ptr<ScriptObject> instance) : m_instance(std::move(instance)) {}

    std::shared_ptr<ScriptObject> WrappedScriptObject() const final {
        return m_instance ? m_instance->Share() : nullptr;
    }

protected:
    using Arguments = std::initializer_list<Value>;

    /// A missing method gives the default of `R` without a call.
    template <class R = void>
    R Call(const MethodRule& rule, Arguments arguments = {}) const {
        const ScriptMethod* method = Find(rule);
        if (!method) return R();
        return Invoke<R>(*method, arguments);
    }

    /// For a member that is not guarded: without its method, the result is none, which a value type cannot be.
    template <class R>
    R CallUnguarded(const MethodRule& rule, std::string_view property) const {
        const ScriptMethod* method = Find(rule);
        if (!method && !UseOf<R>().nullable && UseOf<R>().type->kind() != TypeKind::Any)
            throw NullReferenceError(
                Format("{0} has no property {1} that can be read.", instance().type().name(), property));
        return instance().Invoke(method, {}, UseOf<R>()).template As<R>();
    }

    /// A missing property or indexer raises `NullReferenceError`.
    template <class R>
    R Get(std::string_view property) const {
        return Invoke<R>(Accessor(property, &ScriptProperty::getter), {});
    }
    void Set(std::string_view property, const Value& value) const {
        Invoke<void>(Accessor(property, &ScriptProperty::setter), {value});
    }
    template <class R>
    R GetItem(const Value& key) const {
        return instance().Invoke(&Indexer(m_getItem, "get_Item", 1), {&key, 1}, UseOf<R>()).template As<R>();
    }
    void SetItem(const Value& key, const Value& value) const {
        Invoke<void>(Indexer(m_setItem, "set_Item", 2), {key, value});
    }

    const ScriptMethod* Find(const MethodRule& rule) const;
    const ScriptObject& instance() const;
    /// The runtime's adaptor objects are kept by their script object. A copy that goes its own way keeps that instead.
    void KeepInstanceAlive() { m_instance = WrappedScriptObject(); }

private:
    template <class R>
    R Invoke(const ScriptMethod& method, Arguments arguments) const {
        const Value result = instance().Invoke(&method, arguments, UseOf<R>());
        if constexpr (!std::is_void_v<R>) return result.As<R>();
    }

    const ScriptMethod& Accessor(std::string_view property, const ScriptMethod* ScriptProperty::* which) const;
    const ScriptMethod& Indexer(const ScriptMethod*& slot, std::string_view name, int parameterCount) const;

    std::shared_ptr<ScriptObject> m_instance;
    mutable std::vector<std::pair<std::string_view, const ScriptMethod*>> m_methods;
    mutable std::vector<std::pair<std::string_view, ScriptProperty>> m_properties;
    mutable const ScriptMethod* m_getItem = nullptr;
    mutable const ScriptMethod* m_setItem = nullptr;
};

/// The registration record `Outer`, whose nested class `Adaptor` stands for the `Adapted` types.
template <class Outer, class... Adapted>
class AdaptorRecord : public CrossBindingAdaptor {
public:
    std::vector<const Type*> AdaptedInterfaces() const override { return {&TypeOf<Adapted>()...}; }
    const Type& AdaptorObjectType() const final { return TypeOf<typename Outer::Adaptor>(); }
    /// The script object knows its domain.
    Value CreateAdaptorObject(ScriptDomain&, std::shared_ptr<ScriptObject> instance) const final {
        const auto adaptor = std::make_shared<typename Outer::Adaptor>(std::move(instance));
        return Value::OfObject(AdaptorObjectType(), adaptor.get(), adaptor, Value::Holding::Shared);
    }
};

/// The same for a record that gives its one type as the base type.
template <class Outer, class Adapted>
class BaseTypeRecord : public AdaptorRecord<Outer> {
public:
    const Type* AdaptedBaseType() const final { return &TypeOf<Adapted>(); }
};

/// For the `DescribeOnFirstUse` of an adaptor object.
template <class Adaptor, class... Adapted>
void DescribeAdaptor(Type& self, const std::string& recordName) {
    Generic::DescribeAs<Adaptor, Adapted..., IAdaptorObject>(self, recordName + ".Adaptor");
}

/// The prefixes of explicit interface implementations. Shipped scripts use them to the letter.
namespace Prefix {
constexpr std::string_view kDisposable = "System.IDisposable.";
constexpr std::string_view kEnumerable = "System.Collections.IEnumerable.";
constexpr std::string_view kEnumerator = "System.Collections.IEnumerator.";
constexpr std::string_view kCollection = "System.Collections.ICollection.";
constexpr std::string_view kDictionary = "System.Collections.IDictionary.";
constexpr std::string_view kGenericEnumerable = "System.Collections.Generic.IEnumerable.";
constexpr std::string_view kGenericCollection = "System.Collections.Generic.ICollection.";
constexpr std::string_view kGenericList = "System.Collections.Generic.IList.";
constexpr std::string_view kGenericDictionary = "System.Collections.Generic.IDictionary.";
}  // namespace Prefix

}  // namespace Zarn
