/*
 * Adapts a script object to the typed list interface. What the list shares with other collections
 * comes from `CollectionForwarder` with `kListRules`; access by index goes through `GetItem` and
 * `SetItem`, and the list's own methods use rules with the same prefix.
 */
#pragma once

#include "script/collections/Adapter_ICollection.h"

namespace Zarn::Collections {

/// Every fallback has the list's prefix, whichever interface declares the member.
inline constexpr CollectionRules kListRules =
    CollectionRules::Of(Prefix::kGenericList, Prefix::kGenericList, Prefix::kGenericList);

template <class T>
class Adapter_IList : public AdaptorRecord<Adapter_IList<T>, Generic::IList<T>> {
public:
    // `kListRules` has one prefix throughout, so its two enumerator rules are equal: both
    // enumerator methods reach the same script function and differ only in the type they ask of
    // its result.
    class Adaptor final : public CollectionForwarder<Generic::IList<T>, T, kListRules> {
    public:
        using Adaptor::CollectionForwarder::CollectionForwarder;

        // The index is handed on as given, here and in the methods below, with no range check in
        // this class.
        T get_Item(int index) override { return this->template GetItem<T>(index); }
        void set_Item(int index, const T& value) override { this->SetItem(index, value); }
        /// A class without the method gives 0, not -1.
        int IndexOf(const T& item) override { return this->template Call<int>(Rule("IndexOf"), {item}); }
        void Insert(int index, const T& item) override { this->Call(Rule("Insert"), {index, item}); }
        void RemoveAt(int index) override { this->Call(Rule("RemoveAt"), {index}); }

        static void DescribeOnFirstUse(Type& self) {
            DescribeAdaptor<Adaptor, Generic::IList<T>>(self, Generic::InterfaceName<T>("Adapter_IList"));
        }

    private:
        static constexpr MethodRule Rule(std::string_view name) { return MethodRule::Of(Prefix::kGenericList, name); }
    };
};

}  // namespace Zarn::Collections
