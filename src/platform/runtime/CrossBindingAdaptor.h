#pragma once

#include <memory>
#include <vector>

#include "platform/reflect/Value.h"

namespace Zarn::Platform {

class ScriptDomain;
class ScriptObject;

/// A host object that stands for a script object. Script code never sees one: it gets the script object back. It
/// equals, hashes and orders as its script object does.
class IAdaptorObject : public Comparable {
public:
    virtual ~IAdaptorObject() = default;

    virtual std::shared_ptr<ScriptObject> WrappedScriptObject() const = 0;

    bool EqualsValue(const Value& other) const override;
    std::size_t HashValue() const override;
    int CompareValue(const Value& other) const override;
};

/// The registration record that lets script classes derive from a host class or implement host interfaces. A class
/// names them, with or without a namespace: "DataBase", "System.IDisposable", "IList<Int32>". A generic interface
/// without its type arguments serves for whichever the host asks for.
///
/// When an object of such a class is passed as one of those types, the runtime has the record make an adaptor object,
/// and keeps that for as long as the script object lives.
class CrossBindingAdaptor {
public:
    virtual ~CrossBindingAdaptor() = default;

    /// The one adapted type, or null.
    virtual const Type* AdaptedBaseType() const { return nullptr; }
    /// The adapted types when there is no single one.
    virtual std::vector<const Type*> AdaptedInterfaces() const { return {}; }
    /// It derives from the adapted types and from `IAdaptorObject`.
    virtual const Type& AdaptorObjectType() const = 0;
    virtual Value CreateAdaptorObject(ScriptDomain& appdomain, std::shared_ptr<ScriptObject> instance) const = 0;
};

}  // namespace Zarn::Platform
