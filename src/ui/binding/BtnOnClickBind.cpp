#include "ui/binding/BtnOnClickBind.h"

#include "core/tools/Tools.h"
#include "platform/base/Log.h"
#include "platform/canvas/controls/Button.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/runtime/ScriptObject.h"
#include "platform/runtime/ScriptType.h"
#include "platform/scene/loop/Engine.h"
#include "platform/scene/loop/Time.h"
#include "ui/binding/ButtonTag.h"
#include "ui/binding/ComponentBind.h"

namespace Zarn {
namespace {

constexpr int kDefaultClickSound = 101;

double s_lastClickTime = 0;

bool CheckCanClick() {
    const double now = Time::realtimeSinceStartup();
    if (BtnOnClickBind::ButtonClickMinInterval > static_cast<float>(now - s_lastClickTime)) return false;
    s_lastClickTime = now;
    return true;
}

struct MarkedMethod {
    std::string fullName;
    bool hasParameters;
    const std::vector<std::string>& paths;
    Action call;
    bool soundsByDefault = false;
};

Ref<Button> FindButton(const Node& node, const std::string& path) {
    const bool isSelf = path == "this";
    Ref<Button> button = isSelf ? node.GetComponent<Button>() : Tools::FindComponent<Button>(&node, path);
    if (!button)
        Log::Warning(node.name() + (isSelf ? "上没有Button组件" : "/.../" + path + "不存在或者没有Button组件"));
    return button;
}

void BindButtons(const Node& node, const MarkedMethod& method) {
    for (const std::string& path : method.paths) {
        if (method.hasParameters) return Log::Warning("BtnOnClickBind无法绑定带参方法:" + method.fullName);
        const Ref<Button> button = FindButton(node, path);
        if (!button) return;

        button->navigation = NavigationMode::None;
        button->onClick.Add(
            [call = method.call, sounds = method.soundsByDefault && !button->GetComponent<ButtonTag>()] {
                if (!CheckCanClick()) return;
                call();
                if (sounds) ButtonTag::Report(kDefaultClickSound, std::nullopt);
            });
    }
}

}  // namespace

void BtnOnClickBind::Bind(const Node& node, const ScriptObject& target) {
    for (const ScriptMethod* method : target.type().methods()) {
        if (method->clickPaths.empty()) continue;
        BindButtons(node, {.fullName = target.type().name() + "." + method->name,
                           .hasParameters = method->parameterCount > 0,
                           .paths = method->clickPaths,
                           .call = [method, receiver = target.Share()] { receiver->Invoke(method); },
                           .soundsByDefault = true});
    }
}

void BtnOnClickBind::Bind(const SceneObject& object, const Value& target) {
    if (target.IsNull()) throw NullReferenceError("There is no object to bind.");
    for (const Method* method : target.type()->methods()) {
        const auto* attribute = method->FindAttribute<BtnOnClickBind>();
        if (!attribute) continue;
        const auto call = [method, target] {
            if (!target.IsNull()) method->Invoke(target, {});
        };
        BindButtons(*object.node(), {.fullName = target.type()->name() + "." + method->name,
                                     .hasParameters = !method->signature.parameters.empty(),
                                     .paths = attribute->buttonPaths(),
                                     .call = call});
    }
}

void BtnOnClickBind::ResetClickJudge() {
    s_lastClickTime = 0;
}

void BtnOnClickBind::Describe(TypeBuilder<BtnOnClickBind>& type) {
    ResetAtShutdown(ButtonClickMinInterval, s_lastClickTime);
    type.StaticField("ButtonClickMinInterval", &ButtonClickMinInterval)
        .StaticMethod("ResetClickJudge", &ResetClickJudge);
    type.StaticMethod("Bind", [](const Node& node, const Value& target) { Bind(node, ScriptTarget(target)); });
}

}  // namespace Zarn
