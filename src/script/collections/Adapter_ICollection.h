/*
 * Forwards a typed collection interface to a script object, with the places to look for each
 * method given as a template parameter. `CollectionRules` holds the method rules,
 * `CollectionForwarder` turns interface calls into forwarded ones that use them, and
 * `Adapter_ICollection` joins the two for the plain collection. The dictionary and the list build
 * on the same forwarder with rules of their own.
 */
#pragma once

#include "script/adaptors/Forwarder.h"

/// The adaptors of the typed collection interfaces.
namespace Zarn::Collections {

/// Where the members of a typed collection are looked for. The three families differ only in this.
struct CollectionRules {
    MethodRule add;
    MethodRule clear;
    MethodRule contains;
    MethodRule copyTo;
    MethodRule remove;
    MethodRule enumerator;
    MethodRule untypedEnumerator;

    /// Both enumerators have one key, so whichever is asked for first settles the other too.
    static constexpr CollectionRules Of(std::string_view members, std::string_view typed, std::string_view untyped) {
        // Filled by position, so this order has to match the fields above. As the fields have one
        // type, two swapped entries would still compile and send one method's calls to another's
        // function.
        return {MethodRule::Of(members, "Add"),          MethodRule::Of(members, "Clear"),
                MethodRule::Of(members, "Contains"),     MethodRule::Of(members, "CopyTo"),
                MethodRule::Of(members, "Remove"),       MethodRule::Of(typed, "GetEnumerator"),
                MethodRule::Of(untyped, "GetEnumerator")};
    }
};

// `rules` is a reference parameter, so it needs a constant with static storage, such as the
// `inline constexpr` ones. The `using` lines keep the interface's other overloads visible, which
// the `Add` and `Remove` declared here would hide.
template <class Interface, class T, const CollectionRules& rules>
class CollectionForwarder : public Interface, public Forwarder {
public:
    using Forwarder::Forwarder;
    using Interface::Add;
    using Interface::Remove;

    int Count() final { return Get<int>("Count"); }
    bool IsReadOnly() final { return Get<bool>("IsReadOnly"); }
    void Add(const T& item) final { Call(rules.add, {item}); }
    void Clear() final { Call(rules.clear); }
    bool Contains(const T& item) final { return Call<bool>(rules.contains, {item}); }
    void CopyTo(const std::shared_ptr<std::vector<T>>& array, int arrayIndex) final {
        Call(rules.copyTo, {array, arrayIndex});
    }
    // Not `final` like its neighbours: the dictionary's adaptor overrides it to remove a pair by
    // its key.
    bool Remove(const T& item) override { return Call<bool>(rules.remove, {item}); }
    std::shared_ptr<Generic::IEnumerator<T>> GetEnumerator() final {
        return Call<std::shared_ptr<Generic::IEnumerator<T>>>(rules.enumerator);
    }
    std::shared_ptr<IEnumerator> GetUntypedEnumerator() final {
        return Call<std::shared_ptr<IEnumerator>>(rules.untypedEnumerator);
    }
};

inline constexpr CollectionRules kCollectionRules =
    CollectionRules::Of(Prefix::kGenericCollection, Prefix::kGenericEnumerable, Prefix::kEnumerable);

template <class T>
class Adapter_ICollection : public AdaptorRecord<Adapter_ICollection<T>, Generic::ICollection<T>> {
public:
    class Adaptor final : public CollectionForwarder<Generic::ICollection<T>, T, kCollectionRules> {
    public:
        using Adaptor::CollectionForwarder::CollectionForwarder;

        static void DescribeOnFirstUse(Type& self) {
            DescribeAdaptor<Adaptor, Generic::ICollection<T>>(self, Generic::InterfaceName<T>("Adapter_ICollection"));
        }
    };
};

}  // namespace Zarn::Collections
