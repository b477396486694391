/*
 * Passes equality, hash and order on to the wrapped script object. Without one, equality and hash
 * both go by the adaptor's address, so they still agree, while a comparison throws.
 */
#include "platform/runtime/CrossBindingAdaptor.h"

#include "platform/runtime/ScriptObject.h"

namespace Zarn::Platform {

// One made without a script object is only itself.

bool IAdaptorObject::EqualsValue(const Value& other) const {
    // The local pointer keeps the script object alive until its answer is there.
    const std::shared_ptr<ScriptObject> object = WrappedScriptObject();
    return object ? object->EqualsValue(other) : other.TryGet<IAdaptorObject>() == this;
}

std::size_t IAdaptorObject::HashValue() const {
    const std::shared_ptr<ScriptObject> object = WrappedScriptObject();
    return object ? object->HashValue() : std::hash<const void*>()(this);
}

int IAdaptorObject::CompareValue(const Value& other) const {
    const std::shared_ptr<ScriptObject> object = WrappedScriptObject();
    if (!object) throw InvalidOperationError("An adaptor without its script object has no order.");
    return object->CompareValue(other);
}

}  // namespace Zarn::Platform
