/*
 * Connects buttons, found by path, to methods of a target object. One `Bind` serves script
 * objects, whose class lists its click methods; the other serves native objects, whose methods
 * carry the attribute. Both turn a method into a `MarkedMethod` for `BindButtons`, which looks up
 * the buttons and adds the handlers. The handlers share one time of the last click, so the minimum
 * interval holds across panels.
 */
#include "ui/binding/BtnOnClickBind.h"

#include <set>

#include "core/tools/Tools.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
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

// A dropped click does not move the time, so the interval counts from the last accepted one. At
// 0.1 seconds, clicks at 5.00, 5.06 and 5.12 are accepted, dropped and accepted.
bool CheckCanClick() {
    const double now = Time::realtimeSinceStartup();
    if (BtnOnClickBind::ButtonClickMinInterval > static_cast<float>(now - s_lastClickTime)) return false;
    s_lastClickTime = now;
    return true;
}

// `paths` refers to a list owned by the method or its attribute, so an instance is meant for one
// `BindButtons` call. The handlers copy `call` and keep no reference to the struct.
struct MarkedMethod {
    std::string fullName;
    bool hasParameters;
    const std::vector<std::string>& paths;
    Action call;
    bool soundsByDefault = false;
};

// Returns null after a warning if the node or its `Button` is not found.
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
        // Buttons from earlier paths stay bound.
        if (!button) return;

        button->navigation = NavigationMode::None;
        // A `ButtonTag` reports the click by itself, so the default sound would be a second
        // report. The choice is made at binding; a tag added later does not change it.
        button->onClick.Add(
            [call = method.call, sounds = method.soundsByDefault && !button->GetComponent<ButtonTag>()] {
                if (!CheckCanClick()) return;
                call();
                if (sounds) ButtonTag::Report(kDefaultClickSound, std::nullopt);
            });
    }
}

/// Once for each class and method, since panels of a class bind again and again.
void WarnOfOverride(const ScriptType& type, const ScriptMethod& method, const ScriptMethod& bound) {
    static std::set<std::string> s_warned;
    const std::string& owner = method.owner->name();
    // `insert` yields false for a key already in the set, which ends the repeated warning.
    if (!s_warned.insert(type.name() + "." + owner + "." + method.name).second) return;
    std::string paths;
    for (const std::string& path : bound.clickPaths) paths += (paths.empty() ? "\"" : ", \"") + path + "\"";
    Log::Warning(
        Format("{0}.{1} overrides {2}.{1}, which onClick binds to buttons, and declares no onClick of its own, "
               "so those buttons of {3} call nothing. Put onClick({4}) before the override.",
               owner, method.name, bound.owner->name(), type.name(), paths));
}

}  // namespace

void BtnOnClickBind::Bind(const Node& node, const ScriptObject& target) {
    const ScriptType& type = target.type();
    for (const ScriptMethod* declared : type.clickMethods()) {
        // `onClick` marks the method itself, so an override that repeats no `onClick` binds nothing.
        const ScriptMethod* method = type.FindMethod(declared->name);
        if (method != declared) {
            // An override with click paths of its own causes no warning.
            if (method && method->clickPaths.empty()) WarnOfOverride(type, *method, *declared);
            continue;
        }
        BindButtons(node, {.fullName = type.name() + "." + method->name,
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
            // Tested again at each click, since the check above covers only the moment of binding.
            if (!target.IsNull()) method->Invoke(target, {});
        };
        // `soundsByDefault` stays false, so buttons of native objects get no default sound.
        BindButtons(*object.node(), {.fullName = target.type()->name() + "." + method->name,
                                     .hasParameters = !method->signature.parameters.empty(),
                                     .paths = attribute->buttonPaths(),
                                     .call = call});
    }
}

void BtnOnClickBind::ResetClickJudge() {
    // Measured from zero, the gap is the whole running time: 40 seconds after the start it reads
    // 40.
    s_lastClickTime = 0;
}

void BtnOnClickBind::Describe(TypeBuilder<BtnOnClickBind>& type) {
    ResetAtShutdown(ButtonClickMinInterval, s_lastClickTime);
    type.StaticField("ButtonClickMinInterval", &ButtonClickMinInterval)
        .StaticMethod("ResetClickJudge", &ResetClickJudge);
    // Script callers pass a plain value, which has to be turned into a script object to reach that
    // overload.
    type.StaticMethod("Bind", [](const Node& node, const Value& target) { Bind(node, ScriptTarget(target)); });
}

}  // namespace Zarn
