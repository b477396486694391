#pragma once

// Collections of boxed elements; see Enumerators.h.

#include "platform/reflect/interfaces/Enumerators.h"

namespace Zarn::Platform {

/// A key with its value. It is also how every typed pair is boxed.
struct DictionaryEntry {
    Value key;
    Value value;

    bool operator==(const DictionaryEntry&) const = default;
};

class ICollection : public IEnumerable {
public:
    virtual int Count() = 0;
    virtual Value SyncRoot() = 0;
    virtual bool IsSynchronized() = 0;
    /// Writes into `array`, which is a boxed list, from `index` on.
    virtual void CopyTo(const Value& array, int index) = 0;
};

class IDictionaryEnumerator : public IEnumerator {
public:
    virtual Value Key() = 0;
    virtual Value EntryValue() = 0;
    virtual DictionaryEntry Entry() = 0;
};

class IDictionary : public ICollection {
public:
    virtual Value get_Item(const Value& key) = 0;
    virtual void set_Item(const Value& key, const Value& value) = 0;
    virtual std::shared_ptr<ICollection> Keys() = 0;
    virtual std::shared_ptr<ICollection> Values() = 0;
    virtual bool IsReadOnly() = 0;
    virtual bool IsFixedSize() = 0;
    virtual void Add(const Value& key, const Value& value) = 0;
    virtual bool Contains(const Value& key) = 0;
    virtual void Clear() = 0;
    virtual void Remove(const Value& key) = 0;
    virtual std::shared_ptr<IDictionaryEnumerator> GetDictionaryEnumerator() = 0;
};

}  // namespace Zarn::Platform
