#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/reflect/Value.h"
#include "platform/runtime/ScriptType.h"

namespace Zarn::Platform {

namespace Lua {
class Interpreter;
class ObjectTable;
}  // namespace Lua

/// The host's handle to an object of a script class, or to a plain table or function that script code passed as "any
/// object". One script value has one handle, and a `shared_ptr` to it keeps the value from being collected. Any thread.
///
/// Its `Equals`, `GetHashCode` and `CompareTo`, found as a call finds them (so one stored on the object counts), decide
/// what it equals and its order, for host sets, dictionaries, searches and sorts; without `Equals` or `CompareTo`,
/// Lua's `==` and `<` do, where either operand's class holds `__eq` or `__lt`. Otherwise it equals only itself and has
/// no order. `Equals` is asked only about other script objects. What these answer is checked: a hash must be an `Int32`
/// and an order a number, and an equality is true unless it is false or nil.
///
/// Once its domain is gone, whatever would run script code raises `InvalidOperationError`.
class ScriptObject final : public Adaptable, public Comparable {
public:
    ScriptObject(std::shared_ptr<Lua::Interpreter> interpreter, const ScriptType* type)
        : m_interpreter(std::move(interpreter)), m_type(type) {}
    ScriptObject(const ScriptObject&) = delete;
    ScriptObject& operator=(const ScriptObject&) = delete;

    /// Raises `NullReferenceError` for a plain table or function.
    const ScriptType& type() const;
    bool hasType() const { return m_type != nullptr; }
    /// A pointer that keeps the object alive, for code that has only a reference.
    std::shared_ptr<ScriptObject> Share() const;

    /// As script code reads and writes `object[name]`, so properties run.
    Value GetField(std::string_view name) const;
    void SetField(std::string_view name, const Value& value) const;

    /// Calls what `object:name(...)` runs in Lua at this moment: a function stored on the object itself, else the one
    /// that its class, or the nearest base that sets the name, holds now. So a patch reaches every later call. It gets
    /// the arguments as they are, whatever parameters it declares, and what it gives is converted to `result`. Without
    /// a function of that name nothing is called and the result is none; a name that holds another value raises
    /// `InvalidOperationError`.
    Value Invoke(std::string_view name, std::span<const Value> arguments = {},
                 const TypeUse& result = UseOf<Value>()) const;
    /// The same by the name of a method handle. A null method does nothing and gives none.
    Value Invoke(const ScriptMethod* method, std::span<const Value> arguments = {},
                 const TypeUse& result = UseOf<Value>()) const;
    /// Calls by the first of `names` that the object has, or gives nullopt without a call when it has none of them.
    std::optional<Value> InvokeFirst(std::span<const std::string> names, std::span<const Value> arguments,
                                     const TypeUse& result) const;
    /// The same with the function's second result, which is none when it gives only one.
    std::optional<std::pair<Value, Value>> InvokeFirstWithOutValue(std::span<const std::string> names,
                                                                   std::span<const Value> arguments,
                                                                   const TypeUse& result, const Type& outValue) const;
    /// Whether `object:name(...)` would find a function now.
    bool HasMethod(std::string_view name) const;

    /// Converts as an argument of a host member would be: to an adaptor object, a list, a map or a callback.
    Value AdaptTo(TypeUse declared) const override;
    std::string ToString() const;

    bool EqualsValue(const Value& other) const override;
    std::size_t HashValue() const override;
    int CompareValue(const Value& other) const override;

    Lua::Interpreter& interpreter() const { return *m_interpreter; }

    static void Describe(TypeBuilder<ScriptObject>& type);

private:
    friend class Lua::ObjectTable;

    bool HasOperator(const char* metamethod) const;

    std::shared_ptr<Lua::Interpreter> m_interpreter;
    const ScriptType* m_type;
    std::weak_ptr<ScriptObject> m_shared;  ///< What the host holds, while it does.
    int m_kept = 0;                        ///< Where the interpreter keeps the value meanwhile.
    Values m_adaptors;
};

}  // namespace Zarn::Platform
