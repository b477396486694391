/*
 * Checks that the type registry and the names script code uses for its types fit together. The
 * first test walks the signatures of the described members, follows each type into its key,
 * element and callback parts, and asks whether script code could supply or name what it finds. The
 * other two evaluate script paths such as Owner.Nested, and look past the global table's fallbacks
 * to see where a nested type is visible.
 */
#include <set>

#include "platform/reflect/Members.h"
#include "platform/runtime/DelegateManager.h"
#include "support/ScriptTest.h"

namespace Zarn::Testing {
namespace {

/// Every type that a described member mentions, with one member that does.
class Mentions {
public:
    // Maps a type to the first member found to mention it, as "Owner.Member", so that a failure
    // can say where to look.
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
    // The map doubles as the visited set: a type already found is not entered again, which ends
    // the recursion for types that refer to themselves. A use without a type, such as an absent
    // key or element, stops here too.
    void Add(TypeUse use, const Member& member) {
        if (!use.type || !found.emplace(use.type, member.owner->name() + "." + member.name).second) return;
        Add(use.type->shape().key, member);
        Add(use.type->shape().element, member);
        Add(use.type->shape().signature, member);
    }
};

using RegistryTest = ScriptTest;

TEST_F(RegistryTest, ScriptCodeCanSupplyEveryCallbackAndNameEveryTypeThatAMemberMentions) {
    // The loop binds to a data member of the temporary, which keeps the whole object alive until
    // the loop ends. An accessor returning a reference would not do so before C++23.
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

TEST_F(RegistryTest, AnEnumerationIsReachedThroughTheClassThatDeclaresIt) {
    const std::tuple<std::string, std::string, std::string, int> nested[] = {
        {"NetworkManager", "GameNetState", "GNS_Enter", 30},
        {"NetworkManager", "NetworkState", "outTime", 1},
        {"NetworkManager", "NetErrorCode", "NEC_Game_Recv_Code_Failed", 8},
        {"NetworkManager", "GameEvent", "GM_Battle_With_Fighting_Done", 104},
        {"LoopList", "DropDirection", "Verticle", 1},
        {"LoopList", "AutoTimeType", "分钟", 60},
        {"LoopList", "AutoExcType", "Last", 1},
        {"UI2DRawImage", "LayerType", "ui2D3", 3},
        {"HotUpdateMgr", "HotState", "HotUpdate", 3},
        {"UIGMTools", "EnumGMPanel", "竞技场页面", 3},
        {"AnimText", "Type", "Merge", 1},
    };
    for (const auto& [owner, name, enumerator, number] : nested) {
        SCOPED_TRACE(owner + "." + name);
        // Brackets and quotes, because an enumerator like 分钟 is no Lua identifier and could not
        // follow a dot.
        const std::string path = owner + "." + name + "['" + enumerator + "']";
        EXPECT_EQ(scripts.Get<int>(path), number);
        EXPECT_EQ(scripts.Get<int>(path), number) << "The second look-up finds it among the members.";
        // Compares instead of expecting nil, since an unrelated global may bear a short name such
        // as Type.
        EXPECT_TRUE(scripts.Get<bool>("rawget(_G, '" + name + "') ~= " + owner + "." + name)) << "Not a global.";
    }
    EXPECT_THAT([&] { scripts.Run("return NetworkManager.Nothing"); }, Raises<KeyNotFoundError>("no member Nothing"));

    EXPECT_EQ(scripts.Get<int>("NetEventCode.NEC_SEND_TIMEOUT"), 7) << "Declared in a namespace, it stays global.";
    EXPECT_EQ(scripts.Get<int>("MainNet.GetBagItemRs"), 1051);
}

TEST_F(RegistryTest, ARecordClassIsReachedThroughTheClassThatDeclaresIt) {
    for (const std::string path : {"DownLoadMgr.DownTask", "AudioMgr.PlayingAudioSource", "MapConfig.MapWay"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(scripts.Get<std::string>(path + ".name"), path);
        // "DownLoadMgr.DownTask" gives "DownTask", the part after the dot.
        const std::string name = path.substr(path.find('.') + 1);
        EXPECT_TRUE(scripts.Get<bool>("rawget(_G, '" + name + "') == nil")) << "Not a global.";
    }
    EXPECT_TRUE(scripts.Get<bool>("SortNode ~= nil and SortTools ~= nil"))
        << "Declared in a namespace, they stay global.";
}

}  // namespace
}  // namespace Zarn::Testing
