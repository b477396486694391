#pragma once

#include <string>

#include "core/Shell.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/reflect/Value.h"

namespace Zarn {

/// Base of every panel: a component on the root of a template that is named after the panel. `UIMgr` makes, opens,
/// closes and deletes it. Main thread only.
class UIBase : public Component {
public:
    /// `CloseAllUI` and `DeleteAllUI` pass a resident panel by.
    bool resident = false;
    Ref<CanvasGroup> m_group;
    /// The parameters of the latest open.
    Values m_openParmCache;

    bool IsOpen() const;

    /// Once, after the binding attributes have been applied.
    virtual void Init() {}
    /// At every open and every close, even of a panel that is open or closed already.
    virtual void Open() {}
    virtual void Close() {}
    /// At deletion, while the object still exists.
    virtual void Clear() {}
    /// At the object's destruction, unless the app is quitting.
    virtual void Destory() {}

    static void Describe(TypeBuilder<UIBase>& type);

protected:
    void DontCloseThisUI() { resident = true; }

    std::string m_uiName;

private:
    void OnCreate() final;
    void OnDestroyed() final;
};

}  // namespace Zarn
