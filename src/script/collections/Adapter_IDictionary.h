#pragma once

#include "script/collections/Adapter_ICollection.h"

namespace Zarn::Collections {

inline constexpr CollectionRules kDictionaryRules = [] {
    CollectionRules rules = kCollectionRules;
    rules.add.key = "Add a pair";
    // Its fallback has the interface's name twice.
    rules.untypedEnumerator = MethodRule::Of(Prefix::kEnumerable, "IEnumerable.GetEnumerator");
    return rules;
}();

/// The script's method may take the out value's default, or only the key. It gives the value as its second result.
inline constexpr MethodRule kTryGetValue{"TryGetValue",
                                         {{{"TryGetValue", 2},
                                           {"TryGetValue", 2, Prefix::kGenericDictionary},
                                           {"TryGetValue", 1},
                                           {"TryGetValue", 1, Prefix::kGenericDictionary}}}};

template <class T, class T1>
class Adapter_IDictionary : public AdaptorRecord<Adapter_IDictionary<T, T1>, Generic::IDictionary<T, T1>> {
    using Interface = Generic::IDictionary<T, T1>;
    using Pair = Generic::KeyValuePair<T, T1>;
    template <class E>
    using Collection = std::shared_ptr<Generic::ICollection<E>>;

public:
    class Adaptor final : public CollectionForwarder<Interface, Pair, kDictionaryRules> {
    public:
        using Adaptor::CollectionForwarder::Add;
        using Adaptor::CollectionForwarder::CollectionForwarder;

        T1 get_Item(const T& key) override { return this->template GetItem<T1>(key); }
        void set_Item(const T& key, const T1& value) override { this->SetItem(key, value); }
        Collection<T> Keys() override { return this->template Get<Collection<T>>("Keys"); }
        Collection<T1> Values() override { return this->template Get<Collection<T1>>("Values"); }
        bool ContainsKey(const T& key) override { return this->template Call<bool>(Rule("ContainsKey", 1), {key}); }
        void Add(const T& key, const T1& value) override { this->Call(Rule("Add", 2), {key, value}); }
        bool Remove(const T& key) override { return this->template Call<bool>(Rule("Remove", 1), {key}); }
        /// By its key alone, whatever the value.
        bool Remove(const Pair& item) override { return Remove(item.key); }

        bool TryGetValue(const T& key, T1& value) override {
            value = T1();
            const ScriptMethod* method = this->Find(kTryGetValue);
            if (!method) return false;
            const std::array<Value, 2> arguments{key, value};
            const std::pair<Value, Value> results =
                this->instance().InvokeWithOutValue(*method, arguments, UseOf<bool>(), *UseOf<T1>().type);
            if (!results.first.As<bool>()) return false;
            if (results.second.type()) value = results.second.As<T1>();
            return true;
        }

        static void DescribeOnFirstUse(Type& self) {
            DescribeAdaptor<Adaptor, Interface>(self, Generic::InterfaceName<T, T1>("Adapter_IDictionary"));
        }

    private:
        static constexpr MethodRule Rule(std::string_view name, int parameterCount) {
            return MethodRule::Of(Prefix::kGenericDictionary, name, parameterCount);
        }
    };
};

}  // namespace Zarn::Collections
