#pragma once

#include <unordered_map>

#include "platform/canvas/controls/ScrollView.h"
#include "platform/motion/tweens/Tween.h"
#include "ui/widgets/drag/UIScrollDragChild.h"

namespace Zarn {

/// Lets a clearly upward drag pull an item out of a list that scrolls sideways. The item follows the pointer and
/// glides back when it is let go; what the drop means is the owner's business. It sits beside the scroll view.
class UIScrollDrag : public Component, public DragHandler {
public:
    using Item = Ref<UIScrollDragChild>;

    float fishUpJudgeRatio = 2;         ///< How many times more a step must go up than sideways.
    float fishUpJudgeDistance = 0.02f;  ///< How far the pointer must have risen, in units of 1080 pixels.
    Ref<ScrollView> m_scrollRect;
    Item m_appointChild;               ///< When set, every drag concerns this item.
    float autoRestorationSpeed = 300;  ///< The way back takes the root of its length over this, in seconds.
    Callback<void(const Item&)> onBeginDrag;
    Callback<void(const Item&)> onDrag;
    Callback<void(const Item&)> onEndDrag;
    bool boundaryRestrictions = false;  ///< Pulls only while the pointer is within the scroll view's width.

    /// Puts the item back at once, if it is out or gliding, and ends the pull.
    void ForceResetToOrgPosition();

    void OnBeginDrag(const PointerEventPtr& event) override;
    void OnDrag(const PointerEventPtr& event) override;
    void OnEndDrag(const PointerEventPtr& event) override;

    static void Describe(TypeBuilder<UIScrollDrag>& type);

protected:
    void OnCreate() override;
    void OnDisabled() override;
    void OnPause(bool paused) override;

private:
    struct Glide {
        Tween tween;
        Vector3 home;
    };

    void OnLateStep() override;

    bool IsPull(Vector2 step) const;
    void PullOut(const PointerEventPtr& event);
    void FollowPointer();
    void GlideBack(const Item& item, Vector3 home);
    /// Gives the place that the item was gliding to, if it was.
    std::optional<Vector3> StopGlide(const Item& item);
    void StopScrolling();

    Item m_clickNode;
    Vector3 m_clickNodeOrgPos;
    Vector2 m_startPos;
    std::unordered_map<Item, Glide> m_glides;
    Ref<Camera> m_camera;
    Rect m_bounds;  ///< The scroll view's, in the world, at creation.
    bool m_isFishUp = false;
};

}  // namespace Zarn
