/*
 * Gives script code dictionaries and hash sets whose type arguments are chosen at run time. Each
 * factory first looks for the shell's own instantiation and creates that; otherwise it makes a
 * class over boxed values. That class passes keys, values and members through
 * `TypeArgument::Convert` before they reach the container, on reads as well as writes, so stored
 * and sought values have the same form.
 */
#include "core/collections/ILDictionary.h"
#include "core/collections/ILHashSet.h"
#include "script/generics/Generics.h"
#include "script/generics/TypeArgument.h"

namespace Zarn {
namespace {

// Only script code holds these two, under the script lock, so it may use them on any thread.

class AnyDictionary {
public:
    AnyDictionary(TypeArgument key, TypeArgument value) : m_key(key), m_value(value) {}

    static Value Make(const Value& keyType, const Value& valueType) {
        const TypeArgument key(keyType);
        const TypeArgument value(valueType);
        // Null also when an argument is a text or bytes, even if the shell has that instantiation.
        // A dictionary from a number to a text is therefore an `AnyDictionary`, which can hold nil
        // as a value.
        const Type* real = TypeArgument::FindInstantiation("ILDictionary", {key, value});
        return real ? real->Create({}) : std::make_shared<AnyDictionary>(key, value);
    }

    // The key is converted for look-ups too. A key of the wrong type therefore raises
    // `InvalidCastError`, also in `ContainsKey` and `Remove`, and does not merely count as absent.
    Value get_Item(const Value& key) const { return m_entries.get_Item(Key(key)); }
    void set_Item(const Value& key, const Value& value) { m_entries.set_Item(Key(key), Mapped(value)); }
    void Add(const Value& key, const Value& value) { m_entries.Add(Key(key), Mapped(value)); }
    void Insert(int index, const Value& key, const Value& value) { m_entries.Insert(index, Key(key), Mapped(value)); }
    bool Remove(const Value& key) { return m_entries.Remove(Key(key)); }
    bool ContainsKey(const Value& key) const { return m_entries.ContainsKey(Key(key)); }
    bool ContainsValue(const Value& value) const { return m_entries.ContainsValue(Mapped(value)); }
    Value GetValue(int index) const {
        // Past the end the caller gets the value type's default: with two entries, index 1 gives
        // the second entry and index 2 gives the default. `SetValue` has no such case and leaves
        // the index to `m_entries`.
        return index < m_entries.Count() ? m_entries.GetValue(index) : m_value.Default();
    }
    void SetValue(int index, const Value& value) { m_entries.SetValue(index, Mapped(value)); }
    // Both parts reach the script as results, in place of an out parameter. On a miss the second
    // is the value type's default, such as 0 for a number, and not the empty `found`.
    std::tuple<bool, Value> TryGetValue(const Value& key) const {
        Value found;
        if (m_entries.TryGetValue(Key(key), found)) return {true, found};
        return {false, m_value.Default()};
    }

    // Members that take no key or value go straight to `m_entries` through a lambda. One that does
    // take them has to be a method of the class, so that the conversion is not skipped.
    static void Describe(TypeBuilder<AnyDictionary>& type) {
        using T = AnyDictionary;
        type.Threads(ThreadUse::Anywhere)
            .Factory(&Make)
            .Property("Count", [](const T& self) { return self.m_entries.Count(); })
            .Property("NonNullCount", [](const T& self) { return self.m_entries.NonNullCount(); })
            .Property("KeyList", [](const T& self) { return self.m_entries.KeyList(); })
            .Method("Clear", [](T& self) { self.m_entries.Clear(); })
            .Method("GetKey", [](const T& self, int index) { return self.m_entries.GetKey(index); })
            .Method("SortKeys", [](T& self) { self.m_entries.SortKeys(); })
            .Method("get_Item", &T::get_Item)
            .Method("set_Item", &T::set_Item)
            .Method("Add", &T::Add)
            .Method("Insert", &T::Insert)
            .Method("Remove", &T::Remove)
            .Method("ContainsKey", &T::ContainsKey)
            .Method("ContainsValue", &T::ContainsValue)
            .Method("GetValue", &T::GetValue)
            .Method("SetValue", &T::SetValue)
            .Method("TryGetValue", &T::TryGetValue);
    }

private:
    Value Key(const Value& key) const { return m_key.Convert(key); }
    Value Mapped(const Value& value) const { return m_value.Convert(value); }

    TypeArgument m_key;
    TypeArgument m_value;
    ILDictionary<Value, Value> m_entries;
};

// The counterpart of `AnyDictionary` with one type argument. `RemoveAt` and `KeyList` work on the
// container directly, as they take no member to convert.
class AnyHashSet {
public:
    explicit AnyHashSet(TypeArgument member) : m_member(member) {}

    static Value Make(const Value& memberType) {
        const TypeArgument member(memberType);
        const Type* real = TypeArgument::FindInstantiation("ILHashSet", {member});
        return real ? real->Create({}) : std::make_shared<AnyHashSet>(member);
    }

    void Add(const Value& value) { m_members.Add(m_member.Convert(value)); }
    bool TryAdd(const Value& value) { return m_members.TryAdd(m_member.Convert(value)); }
    bool Remove(const Value& value) { return m_members.Remove(m_member.Convert(value)); }
    bool Contains(const Value& value) const { return m_members.Contains(m_member.Convert(value)); }
    Value GetValue(int index) const {
        return index < m_members.Count() ? m_members.GetValue(index) : m_member.Default();
    }

    static void Describe(TypeBuilder<AnyHashSet>& type) {
        using T = AnyHashSet;
        type.Threads(ThreadUse::Anywhere)
            .Factory(&Make)
            .Property("Count", [](const T& self) { return self.m_members.Count(); })
            .Property("NonNullCount", [](const T& self) { return self.m_members.NonNullCount(); })
            .Property("KeyList", [](const T& self) { return self.m_members.KeyList(); })
            .Method("Clear", [](T& self) { self.m_members.Clear(); })
            .Method("RemoveAt", [](T& self, int index) { return self.m_members.RemoveAt(index); })
            .Method("Add", &T::Add)
            .Method("TryAdd", &T::TryAdd)
            .Method("Remove", &T::Remove)
            .Method("Contains", &T::Contains)
            .Method("GetValue", &T::GetValue);
    }

private:
    TypeArgument m_member;
    ILHashSet<Value> m_members;
};

}  // namespace

// The two names also stand in the list of families in `TypeArgument.cpp`, where a bare family
// given as a type argument is taken as any value. A name changed here has to change there, and in
// the `FindInstantiation` calls above.
void RegisterGenericCollections() {
    Register<AnyDictionary>("ILDictionary");
    Register<AnyHashSet>("ILHashSet");
    TypeEditor(TypeOf<ReadOnlyList<Value>>()).shape().threadUse = ThreadUse::Anywhere;
}

}  // namespace Zarn
