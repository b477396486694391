/*
 * Tells whether the UI takes a click at a position, and which node it hits there. A ban on clicks
 * in UIMgr blocks at once, before any ray is cast.
 */
#include <algorithm>

#include "core/tools/Tools.h"
#include "platform/canvas/graphics/Graphic.h"
#include "platform/canvas/pointer/PointerRouter.h"
#include "platform/device/Device.h"
#include "platform/device/display/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {
namespace {

bool IsPointerOverUI() {
    // On a mobile device the first touch is the pointer, and without a touch nothing is under it.
    // Elsewhere the mouse position counts.
    if (!Device::facts.isMobile) return PointerRouter::RayCast(Input::mousePosition()) != nullptr;
    return Input::touchCount() > 0 && PointerRouter::RayCast(Input::GetTouch(0).position);
}

}  // namespace

bool Tools::IsBlockedByUI(Vector2 pos) {
    if (UIMgr::Inst().isBannedClick()) return true;
    const auto blocks = [](const Ref<Graphic>& hit) { return hit->sceneObject()->tag() != "UIRayPenetrate"; };
    // The first test looks under the current pointer, the second at `pos`. Graphics tagged
    // UIRayPenetrate let the click through, so one hit without that tag is enough to block.
    return IsPointerOverUI() && std::ranges::any_of(PointerRouter::RayCastAll(pos), blocks);
}

Ref<Node> Tools::RaycastUI(Vector2 pos) {
    const Ref<Graphic> hit = PointerRouter::RayCast(pos);
    return hit ? hit->node() : nullptr;
}

void Tools::DescribeUI(TypeBuilder<Tools>& type) {
    type.StaticMethod("IsBlockedByUI", &IsBlockedByUI).StaticMethod("RaycastUI", &RaycastUI);
}

}  // namespace Zarn
