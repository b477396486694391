#include <set>

#include "platform/reflect/Members.h"
#include "platform/runtime/DelegateManager.h"
#include "support/ScriptTest.h"

namespace Zarn::Testing {
namespace {

/// Every type that a described member mentions, with one member that does.
class Mentions {
public:
    std::map<const Type*, std::string> found;

    Mentions() {
        for (const Type* type : TypeRegistry::All()) {
            for (const Field* field : type->fields()) Add(field->type, *field);
            for (const Method* method : type->methods()) Add(method->signature, *method);
            for (const Method* constructor : type->constructors()) Add(constructor->signature, *constructor);
        }
    }

private:
    void Add(const Signature& signature, const Member& member) {
        for (const TypeUse& parameter : signature.parameters) Add(parameter, member);
        Add(signature.result, member);
    }
    void Add(TypeUse use, const Member& member) {
        if (!use.type || !found.emplace(use.type, member.owner->name() + "." + member.name).second) return;
        Add(use.type->shape().key, member);
        Add(use.type->shape().element, member);
        Add(use.type->shape().signature, member);
    }
};

using RegistryTest = ScriptTest;

TEST_F(RegistryTest, ScriptCodeCanSupplyEveryCallbackAndNameEveryTypeThatAMemberMentions) {
    for (const auto& [type, member] : Mentions().found) {
        if (type->kind() == TypeKind::Callback) {
            EXPECT_TRUE(scripts.domain().delegateManager().CanConvert(*type))
                << member << " needs a row in script/DelegateTable.cpp for " << type->shape().signature.ToString();
        } else if (type->kind() == TypeKind::Class || type->kind() == TypeKind::Enum) {
            EXPECT_TRUE(type->isDescribed())
                << member << " mentions " << type->fullName() << ", which is not registered";
        }
    }
}

}  // namespace
}  // namespace Zarn::Testing
