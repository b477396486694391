/*
 * Adapts a script object to the typed dictionary interface, which is also a collection of pairs.
 * Calls about pairs go through `CollectionForwarder` with `kDictionaryRules`, and calls about keys
 * use rules with the generic dictionary's prefix. `TryGetValue` goes to the script instance
 * directly, because it needs two results from one call.
 */
#pragma once

#include "script/collections/Adapter_ICollection.h"

namespace Zarn::Collections {

inline constexpr CollectionRules kDictionaryRules = [] {
    CollectionRules rules = kCollectionRules;
    // `Add` of a pair and `Add` of a key and a value are both looked up as `Add`. Without a key of
    // its own, whichever was called first would settle the function for the other.
    rules.add.key = "Add a pair";
    // Its fallback has the interface's name twice.
    rules.untypedEnumerator = MethodRule::Of(Prefix::kEnumerable, "IEnumerable.GetEnumerator");
    return rules;
}();

/// The script's function gets the key and the out value's default, and gives the value as its second result.
inline constexpr MethodRule kTryGetValue = MethodRule::Of(Prefix::kGenericDictionary, "TryGetValue");

template <class T, class T1>
class Adapter_IDictionary : public AdaptorRecord<Adapter_IDictionary<T, T1>, Generic::IDictionary<T, T1>> {
    using Interface = Generic::IDictionary<T, T1>;
    using Pair = Generic::KeyValuePair<T, T1>;
    template <class E>
    using Collection = std::shared_ptr<Generic::ICollection<E>>;

public:
    // `Add(key, value)` would hide the inherited `Add` of a pair, hence the `using` for it.
    // `Remove` needs none, as both of its overloads are overridden here.
    class Adaptor final : public CollectionForwarder<Interface, Pair, kDictionaryRules> {
    public:
        using Adaptor::CollectionForwarder::Add;
        using Adaptor::CollectionForwarder::CollectionForwarder;

        T1 get_Item(const T& key) override { return this->template GetItem<T1>(key); }
        void set_Item(const T& key, const T1& value) override { this->SetItem(key, value); }
        Collection<T> Keys() override { return this->template Get<Collection<T>>("Keys"); }
        Collection<T1> Values() override { return this->template Get<Collection<T1>>("Values"); }
        bool ContainsKey(const T& key) override { return this->template Call<bool>(Rule("ContainsKey"), {key}); }
        void Add(const T& key, const T1& value) override { this->Call(Rule("Add"), {key, value}); }
        bool Remove(const T& key) override { return this->template Call<bool>(Rule("Remove"), {key}); }
        /// By its key alone, whatever the value.
        bool Remove(const Pair& item) override { return Remove(item.key); }

        bool TryGetValue(const T& key, T1& value) override {
            // Cleared before the arguments are built, so the script gets the default and never the
            // caller's old value, and a failed look-up leaves the default behind.
            value = T1();
            const std::array<Value, 2> arguments{key, value};
            const std::optional<std::pair<Value, Value>> results = this->instance().InvokeFirstWithOutValue(
                this->NamesOf(kTryGetValue), arguments, UseOf<bool>(), *UseOf<T1>().type);
            if (!results || !results->first.template As<bool>()) return false;
            // A script function that returns true with no second result still counts as a success:
            // for an `int` value the caller gets true and 0.
            if (results->second.type()) value = results->second.template As<T1>();
            return true;
        }

        static void DescribeOnFirstUse(Type& self) {
            DescribeAdaptor<Adaptor, Interface>(self, Generic::InterfaceName<T, T1>("Adapter_IDictionary"));
        }

    private:
        static constexpr MethodRule Rule(std::string_view name) {
            return MethodRule::Of(Prefix::kGenericDictionary, name);
        }
    };
};

}  // namespace Zarn::Collections
