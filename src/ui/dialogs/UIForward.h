#pragma once

#include "platform/base/Event.h"
#include "ui/panels/UIBase.h"

namespace Zarn {

/// The resident panel in front of the game's own: a counted mask that swallows input, and a spinner that shows while
/// code or the game connection waits. Script code uses it through `UIWait`.
class UIForward : public UIBase {
public:
    static constexpr const char* kName = "UIForward";
    static inline Ref<UIForward> instance;

    /// Every press and release of the primary pointer, anywhere on the screen, masked or not.
    Event<> onPointDown;
    Event<> onPointUp;

    void Init() override;
    void Open() override;
    void Clear() override { instance = nullptr; }

    void AddMask() { SetMaskCount(m_maskCount + 1); }
    void RemoveMask() { SetMaskCount(m_maskCount - 1); }
    void ClearMask() { SetMaskCount(0); }

    /// The spinner shows while either of these is set.
    bool waitMaskShow() const { return m_waitMaskShow; }
    void set_waitMaskShow(bool show);
    bool netWaitMaskShow() const { return m_netWaitMaskShow; }
    void set_netWaitMaskShow(bool show);
    void SetWaitMask(bool isMask) { set_waitMaskShow(isMask); }
    void ClearAllWaitMask();
    void RefreshWaitMask();

    void ClearEvent();

    static void Describe(TypeBuilder<UIForward>& type);

private:
    void OnFrame() override;
    void SetMaskCount(int count);

    Ref<SceneObject> m_normalMask;
    Ref<SceneObject> m_waitMask;
    int m_maskCount = 0;
    bool m_waitMaskShow = false;
    bool m_netWaitMaskShow = false;
};

}  // namespace Zarn
