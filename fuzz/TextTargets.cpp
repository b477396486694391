#include "Target.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/graphics/TextGraphic.h"
#include "platform/reflect/json/Json.h"
#include "support/SteppedEngine.h"

namespace Zarn::Fuzz {
namespace {

void FormatString(std::string_view input) {
    Format(input, -12345, 0.000123456, 1e300, 2.5f, std::numeric_limits<std::uint64_t>::max(), "英雄", true);
}

void RichText(std::string_view input) {
    const Ref<RichCanvasText> text = SceneObject::Create("Text", KeptCanvas()->node())->AddComponent<RichCanvasText>();
    text->set_richText(true);
    text->set_bestFit(input.size() % 2 == 0);
    text->set_text(std::string(input));
    text->preferredHeight();
    // After the frame has laid the text out, so that the links are found in that layout and not in one of their own.
    static_cast<Testing::SteppedEngine&>(Engine::Current()).Frame();
    text->LinkAt({360, 640}, nullptr);
}

void JsonText(std::string_view input) {
    const std::string written = Json::Parse(input).Dump();
    // Not a typed error, so that it counts as a finding.
    if (Json::Parse(written).Dump() != written) throw std::logic_error("JSON changed on its way out and in again.");
}

const Target kTargets[] = {{"format", FormatString}, {"rich-text", RichText, nullptr, kKeptCanvas}, {"json", JsonText}};

}  // namespace
}  // namespace Zarn::Fuzz
