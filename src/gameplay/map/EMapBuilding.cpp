/*
 * Shows a map building as a model and a label looked up by id and level. OnCreate finds the two
 * child parts that RefreshView changes. Setting the id or level alone shows nothing new until
 * RefreshView is called.
 */
#include "gameplay/map/EMapBuilding.h"

#include "content/config/ConfigMgr.h"
#include "content/loading/ResourceMgr.h"
#include "gameplay/effects/RenderOrder.h"
#include "gameplay/map/MapParts.h"
#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void EMapBuilding::OnCreate() {
    m_style = RequiredChild<SpriteRenderer>(*this, "Style");
    m_name = RequiredChild<WorldText>(*this, "Name");
}

void EMapBuilding::RefreshView() {
    DestroyImmediate(m_animNodeObj);
    const auto table = ConfigMgr::Inst().L_mapBuilding();
    const auto row = table ? table->GetDataByIDAndLvl(buildingId, lvl) : nullptr;
    // Without a row, the label and the placeholder sprite keep their present state.
    if (!row) return;

    m_style->set_enabled(false);
    // A row without an asset still updates the label; it just has no model.
    if (row->asset && !row->asset->empty()) {
        if (const auto model = ResourceMgr::Inst().LoadAsset<SceneObject>(*row->asset))
            m_animNodeObj = Instantiate(model, node());
    }
    m_name->set_text(Format("{0} lv.{1}", row->name.value_or(""), lvl));
    // Comes last, when the new model already hangs under this node.
    if (const auto order = sceneObject()->GetComponentInParent<RenderOrder>()) order->Refresh();
}

void EMapBuilding::Describe(TypeBuilder<EMapBuilding>& type) {
    using T = EMapBuilding;
    type.Base<Component>()
        .Field("id", &T::buildingId)
        .Field("lvl", &T::lvl)
        .Field("m_x", &T::m_x)
        .Field("m_y", &T::m_y)
        .Field("m_style", &T::m_style)
        .Field("m_name", &T::m_name)
        .Method("RefreshView", &T::RefreshView);
}

}  // namespace Zarn
