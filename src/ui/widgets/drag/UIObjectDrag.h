#pragma once

#include "core/Shell.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/pointer/PointerEvent.h"
#include "platform/motion/tweens/Tween.h"

namespace Zarn {

/// While its element is dragged, lifts a node out under the main canvas and keeps it under the pointer; afterwards
/// brings it back. A node that lies inside this object shares its fate wherever it hangs. Main thread only.
class UIObjectDrag : public Component, public ClickHandler, public DragHandler {
public:
    /// What `onDrag` is told.
    enum Phase { kBegin, kMove, kEnd };

    Ref<Node> m_followNode;
    bool m_isFollow = true;
    bool m_autoRestoration = true;
    float autoRestorationSpeed = 20;  ///< The way back takes the root of its length over this, in seconds.
    bool m_needPlayResetAni = true;   ///< Glides back instead of jumping.
    bool isEnable = true;
    Callback<void(int)> onDrag;
    Action onClick;

    /// For a canvas other than the main one. The node is always lifted to where the first drag lifted it.
    void SetCameraAndCanvas(const Ref<Camera>& camera, const Ref<Canvas>& canvas);
    Ref<RectNode> GetCanvasRect();
    void Follow();
    /// A node from outside this object stays under the canvas.
    void ResetPos();
    /// The drag ends silently, and the node stays where it is.
    void CancelDrag() { m_isCancelDrag = true; }

    void OnBeginDrag(const PointerEventPtr& event) override;
    void OnDrag(const PointerEventPtr& event) override;
    void OnEndDrag(const PointerEventPtr& event) override;
    void OnClick(const PointerEventPtr& event) override;

    static void Describe(TypeBuilder<UIObjectDrag>& type);

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnPause(bool paused) override;

private:
    bool OwnsNode() const { return m_followParentIsChild && m_followNode; }
    void Restore();
    void Report(Phase phase);

    Ref<Camera> m_camera;
    Ref<RectNode> m_canvasRectTrans;
    Ref<RectNode> m_canvaTrans;
    Ref<SceneObject> m_followNodeOrgParent;
    Vector3 m_orgPos;        ///< Local, at creation.
    Vector3 m_startDragPos;  ///< In the world.
    Tween m_resetPosTween;
    int m_oriChildIndex = 0;
    bool m_followParentIsChild = false;
    bool m_inDrag = false;
    bool m_isCancelDrag = false;
};

}  // namespace Zarn
