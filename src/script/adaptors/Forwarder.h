#pragma once

#include <array>
#include <deque>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "core/Shell.h"
#include "platform/base/text/Format.h"
#include "platform/reflect/interfaces/Generic.h"
#include "platform/runtime/CrossBindingAdaptor.h"
#include "platform/runtime/ScriptDomain.h"

namespace Zarn {

/// How a host member finds its script method: by name, as `object:Name(...)` does in Lua, so a method set on the
/// object, inherited or replaced since is the one called. Whatever parameters it declares, it gets the member's
/// arguments.
struct MethodRule {
    struct Lookup {
        std::string_view name;
        std::string_view prefix = {};  ///< Of an explicit implementation, such as "System.IDisposable.".
    };

    /// Members with the same key share the names that the first of them tries.
    std::string_view key;
    /// Tried in order.
    std::array<Lookup, 4> lookups;

    /// The usual rule: the plain name, then the same with the prefix.
    static constexpr MethodRule Of(std::string_view prefix, std::string_view name) {
        return {name, {{{name}, {name, prefix}}}};
    }
};

/// The base of every adaptor object: the three ways in which a host member reaches the script object. Each call looks
/// its script member up anew, which costs a table read or two, so that a patch reaches adaptors already made. Nothing
/// is caught or logged here; a result of the wrong type is an `InvalidCastError`, and none for a value type a
/// `NullReferenceError`.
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
    using Names = std::vector<std::string>;

    /// A missing method gives the default of `R` without a call.
    template <class R = void>
    R Call(const MethodRule& rule, Arguments arguments = {}) const {
        const std::optional<Value> result = instance().InvokeFirst(NamesOf(rule), Span(arguments), UseOf<R>());
        if constexpr (!std::is_void_v<R>) return result ? result->template As<R>() : R();
    }

    /// For a member that is not guarded: without its method, the result is none, which a value type cannot be.
    template <class R>
    R CallUnguarded(const MethodRule& rule, std::string_view property) const {
        const std::optional<Value> result = instance().InvokeFirst(NamesOf(rule), {}, UseOf<R>());
        if (!result && !UseOf<R>().nullable && UseOf<R>().type->kind() != TypeKind::Any)
            throw NullReferenceError(Format("{0} has no property {1} that can be read.", ClassName(), property));
        return result ? result->template As<R>() : Value().template As<R>();
    }

    /// A missing property or indexer raises `NullReferenceError`.
    template <class R>
    R Get(std::string_view property) const {
        return Required<R>(AccessorNames(property, "get_"), {}, "property", property, "read");
    }
    void Set(std::string_view property, const Value& value) const {
        Required<void>(AccessorNames(property, "set_"), {value}, "property", property, "written");
    }
    template <class R>
    R GetItem(const Value& key) const {
        return Required<R>(kGetItem, {key}, "indexer", "get_Item", "read");
    }
    void SetItem(const Value& key, const Value& value) const {
        Required<void>(kSetItem, {key, value}, "indexer", "set_Item", "written");
    }

    /// The names that `rule` tries, in order. Made once for each key.
    const Names& NamesOf(const MethodRule& rule) const;
    const ScriptObject& instance() const;
    /// The runtime's adaptor objects are kept by their script object. A copy that goes its own way keeps that instead.
    void KeepInstanceAlive() { m_instance = WrappedScriptObject(); }

private:
    static std::span<const Value> Span(Arguments arguments) { return {arguments.begin(), arguments.size()}; }

    template <class R>
    R Required(const Names& names, Arguments arguments, std::string_view kind, std::string_view name,
               std::string_view use) const {
        const std::optional<Value> result = instance().InvokeFirst(names, Span(arguments), UseOf<R>());
        if (!result)
            throw NullReferenceError(Format("{0} has no {1} {2} that can be {3}.", ClassName(), kind, name, use));
        if constexpr (!std::is_void_v<R>) return result->template As<R>();
    }

    const Names& AccessorNames(std::string_view property, std::string_view accessor) const;
    std::string ClassName() const;

    static inline const Names kGetItem{"get_Item"};
    static inline const Names kSetItem{"set_Item"};

    std::shared_ptr<ScriptObject> m_instance;
    // Deques, since a script method may call another member of the adaptor while its names are in use.
    mutable std::deque<std::pair<std::string_view, Names>> m_names;
    mutable std::deque<std::pair<std::string_view, Names>> m_accessors[2];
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
