/*
 * Hands a click's audio id and optional parameter to the observer's hook, and does nothing while
 * no hook is set.
 */
#include "ui/binding/ButtonTag.h"

#include "core/NotifyObserver.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void ButtonTag::Report(int audioId, const std::optional<std::string>& commonParam) {
    const auto& hook = NotifyObserver::Inst().OnClickButton;
    if (hook) hook(audioId, commonParam);
}

void ButtonTag::Describe(TypeBuilder<ButtonTag>& type) {
    type.Base<Component>().Field("audioId", &ButtonTag::audioId).Field("commonParam", &ButtonTag::commonParam);
}

}  // namespace Zarn
