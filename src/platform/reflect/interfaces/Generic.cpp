/*
 * Fills in `Type` records for the interface templates, in plain functions that the instances for
 * different element types share.
 */
#include "platform/reflect/interfaces/Generic.h"

#include "platform/reflect/Thunks.h"

namespace Zarn::Platform::Generic {

void DescribeBare(Type& self, const std::string& name, std::initializer_list<Type::Base> bases) {
    TypeEditor editor(self);
    editor.Publish(name);
    for (const Type::Base& base : bases) editor.AddBase(base);
}

// Adds `convert` as a nameless conversion: for `IEnumerator<int>` it takes a boxed generator and
// gives a boxed `IEnumerator<int>`.
void AcceptGenerators(Type& self, TypeUse element, Value (*convert)(const Value& generator)) {
    TypeEditor editor(self);
    editor.shape().element = element;
    editor.AddMethod({}, {{&TypeOf<Generator>()}}, {&self}, false, TypeEditor::Role::Conversion,
                     Thunks::StaticCaller<decltype(convert)>::Make(convert));
}

}  // namespace Zarn::Platform::Generic
