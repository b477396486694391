#pragma once

#include <optional>
#include <vector>

#include "core/collections/ILDictionary.h"
#include "platform/canvas/layout/GridLayoutGroup.h"
#include "platform/canvas/pointer/PointerEvent.h"

namespace Zarn {

/// An endless carousel that snaps to whole cells. Its grid holds three copies of the items, and goes back to its home
/// position whenever it has moved by one copy. The item nearest to this object is the selected one. Main thread only.
class LoopList : public Component, public DragHandler {
public:
    enum class DropDirection { Horizatal, Verticle };
    enum class AutoTimeType { 秒 = 1, 分钟 = 60 };  ///< The seconds in the unit.
    enum class AutoExcType { Next, Last };
    /// Each active item object with its item's index.
    using Items = ILDictionary<Ref<SceneObject>, int>;

    DropDirection m_direction = DropDirection::Horizatal;
    int showCount = 0;  ///< Cells that the view shows.
    Ref<GridLayoutGroup> m_gridLayoutGroup;
    Ref<SceneObject> m_itemPrb;
    Callback<void(std::shared_ptr<Items>)> onRefreshItem;
    Action onMove;
    Action onStartMove;
    Callback<void(int, const Ref<SceneObject>&)> onSelectItem;
    float speed = 300;  ///< Of the snap, in canvas units per second.
    bool bAutoTiming = false;
    AutoTimeType eAutoTimeType = AutoTimeType::秒;
    AutoExcType eAutoExcType = AutoExcType::Next;
    float fAutoIntervalTime = 10;  ///< Read when the component is enabled.

    /// The grid stays where it is.
    void RefreshList(int itemCount);
    void ResetPos();
    /// `Next` moves a row to the left and a column up. Both are ignored while the carousel moves.
    void Next(int count) { Step(static_cast<float>(count)); }
    void Last(int count) { Step(-static_cast<float>(count)); }
    int GetCenterIndex() const;
    Ref<SceneObject> GetCenterObj() const { return Grid().GetChild(CenterPosition())->sceneObject(); }
    /// Inactive leftovers of a longer list are among them.
    std::vector<Ref<SceneObject>> GetObjectsByIndex(int index) const;

    void OnBeginDrag(const PointerEventPtr& event) override;
    void OnDrag(const PointerEventPtr& event) override;
    void OnEndDrag(const PointerEventPtr& event) override;

    static void Describe(TypeBuilder<LoopList>& type);

protected:
    void OnCreate() override { ResetPos(); }
    void OnEnabled() override;

private:
    void OnPhysicsStep() override;
    void OnLateStep() override;

    RectNode& Grid() const { return *m_gridLayoutGroup->rectNode(); }
    int Axis() const { return m_direction == DropDirection::Verticle ? 1 : 0; }
    float Cell() const;
    int ActiveCount() const;
    int ItemCount() const;
    int CenterPosition() const;
    float SnapTarget() const;
    void Step(float cells);
    void MoveBy(float distance);
    void ReportMove();
    void EndMove();
    void ReportSelection();

    Vector2 m_startPos;
    Vector2 m_dragStartPos;
    float m_maxTime = 0;
    float m_runningTime = 0;
    std::optional<AutoExcType> m_dueStep;
    bool m_isMove = false;
};

}  // namespace Zarn
