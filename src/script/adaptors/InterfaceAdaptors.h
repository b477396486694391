/*
 * Lets C++ code that holds an untyped interface work on an object written in script. An `Adaptor`
 * implements the interface by handing each member to its `Forwarder` base: methods by a
 * `MethodRule`, properties by name through `Get`, and the dictionary's indexer through `GetItem`
 * and `SetItem`. The record class around it ties it to the interface, and `DescribeOnFirstUse`
 * passes both types and a name to `DescribeAdaptor`. The adaptors add no per-object data of their
 * own, so what a call returns comes from the script side.
 */
#pragma once

// The adaptors of the untyped collection interfaces, and of the disposable one.

#include "script/adaptors/Forwarder.h"

namespace Zarn {

class Adapter_IDisposable : public BaseTypeRecord<Adapter_IDisposable, IDisposable> {
public:
    class Adaptor final : public IDisposable, public Forwarder {
    public:
        using Forwarder::Forwarder;

        void Dispose() override { Call(MethodRule::Of(Prefix::kDisposable, "Dispose")); }

        static void DescribeOnFirstUse(Type& self) {
            DescribeAdaptor<Adaptor, IDisposable>(self, "Adapter_IDisposable");
        }
    };
};

class Adapter_IEnumerable : public BaseTypeRecord<Adapter_IEnumerable, IEnumerable> {
public:
    class Adaptor final : public IEnumerable, public Forwarder {
    public:
        using Forwarder::Forwarder;

        std::shared_ptr<IEnumerator> GetUntypedEnumerator() override {
            return Call<std::shared_ptr<IEnumerator>>(MethodRule::Of(Prefix::kEnumerable, "GetEnumerator"));
        }

        static void DescribeOnFirstUse(Type& self) {
            DescribeAdaptor<Adaptor, IEnumerable>(self, "Adapter_IEnumerable");
        }
    };
};

/// What the collection and the dictionary forward alike.
template <class Interface>
class UntypedCollectionForwarder : public Interface, public Forwarder {
public:
    using Forwarder::Forwarder;

    // These four are `final`, so `Interface` has to declare them as virtual with these very
    // signatures, and an adaptor built on this class cannot answer them in another way.
    int Count() final { return Get<int>("Count"); }
    Value SyncRoot() final { return Get<Value>("SyncRoot"); }
    bool IsSynchronized() final { return Get<bool>("IsSynchronized"); }
    void CopyTo(const Value& array, int index) final {
        Call(MethodRule::Of(Prefix::kCollection, "CopyTo"), {array, index});
    }
};

class Adapter_ICollection : public AdaptorRecord<Adapter_ICollection, ICollection> {
public:
    class Adaptor final : public UntypedCollectionForwarder<ICollection> {
    public:
        using UntypedCollectionForwarder::UntypedCollectionForwarder;

        // The rule is the one in `Adapter_IEnumerable`, with the enumerable's prefix and not the
        // collection's, so a script object is searched alike whichever of the two interfaces it is
        // seen through.
        std::shared_ptr<IEnumerator> GetUntypedEnumerator() override {
            return Call<std::shared_ptr<IEnumerator>>(MethodRule::Of(Prefix::kEnumerable, "GetEnumerator"));
        }

        static void DescribeOnFirstUse(Type& self) {
            DescribeAdaptor<Adaptor, ICollection>(self, "Adapter_ICollection");
        }
    };
};

class Adapter_IDictionary : public AdaptorRecord<Adapter_IDictionary, IDictionary> {
public:
    class Adaptor final : public UntypedCollectionForwarder<IDictionary> {
    public:
        using UntypedCollectionForwarder::UntypedCollectionForwarder;

        Value get_Item(const Value& key) override { return GetItem<Value>(key); }
        void set_Item(const Value& key, const Value& value) override { SetItem(key, value); }
        std::shared_ptr<ICollection> Keys() override { return Get<std::shared_ptr<ICollection>>("Keys"); }
        std::shared_ptr<ICollection> Values() override { return Get<std::shared_ptr<ICollection>>("Values"); }
        bool IsReadOnly() override { return Get<bool>("IsReadOnly"); }
        bool IsFixedSize() override { return Get<bool>("IsFixedSize"); }

        void Add(const Value& key, const Value& value) override { Call(MethodRule::Of(kOwn, "Add"), {key, value}); }
        bool Contains(const Value& key) override { return Call<bool>(MethodRule::Of(kOwn, "Contains"), {key}); }
        void Clear() override { Call(MethodRule::Of(kOwn, "Clear")); }
        // Goes by `QualifiedRule`, unlike `Add` and `Clear`, so a script function written for
        // `IDictionary.Remove` comes before a plain `Remove`.
        void Remove(const Value& key) override { Call(QualifiedRule("IDictionary.Remove", "Remove"), {key}); }
        std::shared_ptr<IEnumerator> GetUntypedEnumerator() override {
            return Call<std::shared_ptr<IEnumerator>>(MethodRule::Of(Prefix::kEnumerable, "GetEnumerator"));
        }
        // The key of this rule is the qualified name, apart from that of `GetUntypedEnumerator`.
        // With a common key, the function found for one would be used for the other, though the
        // two must return different enumerator types.
        std::shared_ptr<IDictionaryEnumerator> GetDictionaryEnumerator() override {
            return Call<std::shared_ptr<IDictionaryEnumerator>>(
                QualifiedRule("IDictionary.GetEnumerator", "GetEnumerator"));
        }

        static void DescribeOnFirstUse(Type& self) {
            DescribeAdaptor<Adaptor, IDictionary>(self, "Adapter_IDictionary");
        }

    private:
        static constexpr std::string_view kOwn = Prefix::kDictionary;

        /// An explicit implementation goes first here: the plain `GetEnumerator` may be the enumerable's.
        static constexpr MethodRule QualifiedRule(std::string_view qualified, std::string_view plain) {
            // The first item is the rule's key, and the list holds the names to look for, in
            // order. For `Remove` they are `IDictionary.Remove` bare, the same with the
            // dictionary's prefix, `Remove` with that prefix, and last `Remove` bare.
            return {qualified, {{{qualified}, {qualified, kOwn}, {plain, kOwn}, {plain}}}};
        }
    };
};

class Adapter_IDictionaryEnumerator : public AdaptorRecord<Adapter_IDictionaryEnumerator, IDictionaryEnumerator> {
public:
    class Adaptor final : public IDictionaryEnumerator, public Forwarder {
    public:
        using Forwarder::Forwarder;

        Value Key() override { return Get<Value>("Key"); }
        // The script's property is `Value`; in C++ that name is already the boxed type.
        // `UntypedCurrent` reads `Current` in the same way.
        Value EntryValue() override { return Get<Value>("Value"); }
        // Asked of the script object as a whole, not put together from `Key` and `EntryValue`, so
        // the script class has to keep the three in agreement.
        DictionaryEntry Entry() override { return Get<DictionaryEntry>("Entry"); }
        Value UntypedCurrent() override { return Get<Value>("Current"); }
        bool MoveNext() override { return Call<bool>(MethodRule::Of(Prefix::kEnumerator, "MoveNext")); }
        void Reset() override { Call(MethodRule::Of(Prefix::kEnumerator, "Reset")); }

        static void DescribeOnFirstUse(Type& self) {
            DescribeAdaptor<Adaptor, IDictionaryEnumerator>(self, "Adapter_IDictionaryEnumerator");
        }
    };
};

}  // namespace Zarn
