/*
 * Limits the size that the base fitter finds and rebuilds nested fitters in one go. RefreshLayout
 * collects the fitters innermost first, switches them on if they are kept off, rebuilds each and
 * switches them off again.
 */
#include "ui/widgets/layouts/UIContentSizeFitter.h"

#include <algorithm>

#include "platform/canvas/layout/LayoutGroup.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/App.h"

namespace Zarn {
namespace {

void Switch(const std::vector<Ref<UIContentSizeFitter>>& fitters, bool on) {
    for (const Ref<UIContentSizeFitter>& fitter : fitters) {
        if (!fitter) continue;
        fitter->set_enabled(on);
        if (const Ref<LayoutGroup> group = fitter->GetComponent<LayoutGroup>()) group->set_enabled(on);
    }
}

}  // namespace

void UIContentSizeFitter::Arrange(int axis) {
    // The base fits first, since the limits work on the size it leaves.
    ContentSizeFitter::Arrange(axis);
    Vector2 size = rectNode()->sizeDelta();
    if (axis == 0) {
        // With limits of 100 and 300, a width of 80 becomes 100, 200 stays and 450 becomes 300.
        // Height has a lower limit only.
        size.x = size.x <= minHorizontalSize ? minHorizontalSize : std::min(size.x, maxHorizontalSize);
    } else {
        size.y = std::max(size.y, minVerticalSize);
    }
    rectNode()->set_sizeDelta(size);
}

std::vector<Ref<UIContentSizeFitter>> UIContentSizeFitter::CollectFitters() {
    auto fitters = sceneObject()->GetComponentsInChildren<UIContentSizeFitter>();
    // For A holding B holding C the result is C, B, A, A, so that a parent measures children that
    // already have their size.
    std::ranges::reverse(fitters);
    // A second round for this one settles children whose size depends on its own.
    fitters.emplace_back(this);
    return fitters;
}

void UIContentSizeFitter::RefreshLayout() {
    if (!sceneObject()->activeSelf()) return;
    const auto fitters = CollectFitters();
    const bool switches = isAutoDisable && App::isPlaying;
    // An earlier refresh may have left them off.
    if (switches) Switch(fitters, true);
    for (const Ref<UIContentSizeFitter>& fitter : fitters) {
        if (fitter) Layout::RebuildNow(fitter->rectNode());
    }
    if (switches) Switch(fitters, false);
}

void UIContentSizeFitter::SetAllEnable() {
    // They stay on until a RefreshLayout that switches them off.
    Switch(CollectFitters(), true);
}

void UIContentSizeFitter::Describe(TypeBuilder<UIContentSizeFitter>& type) {
    using T = UIContentSizeFitter;
    type.Base<ContentSizeFitter>()
        .Field("minHorizontalSize", &T::minHorizontalSize)
        .Field("minVerticalSize", &T::minVerticalSize)
        .Field("maxHorizontalSize", &T::maxHorizontalSize)
        .Field("isAutoDisable", &T::isAutoDisable)
        .Method("RefreshLayout", &T::RefreshLayout)
        .Method("SetAllEnable", &T::SetAllEnable);
}

}  // namespace Zarn
