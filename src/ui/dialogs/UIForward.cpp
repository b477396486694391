/*
 * Drives the front panel's input mask and its spinner. The mask follows a count, so nested users
 * can each add and remove their own. The spinner follows two flags, one set by code and one by the
 * network session's send callbacks, and `RefreshWaitMask` combines them. Each frame turns the
 * spinner and passes pointer presses on to listeners.
 */
#include "ui/dialogs/UIForward.h"

#include <algorithm>

#include "core/Required.h"
#include "core/tools/Tools.h"
#include "net/NetworkManager.h"
#include "platform/base/maths/Maths.h"
#include "platform/device/display/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {
namespace {

constexpr double kSpinnerStepSeconds = 0.15;
constexpr int kSpinnerSteps = 8;
constexpr float kSpinnerStepDegrees = -45;

}  // namespace

void UIForward::Init() {
    instance = this;
    m_normalMask = Required(Tools::FindSceneObject(this, "NormalMask"), *this, "the child NormalMask");
    m_waitMask = Required(Tools::FindSceneObject(this, "WaitMask"), *this, "the child WaitMask");
    m_normalMask->SetActive(false);
    m_waitMask->SetActive(false);

    NetworkManager& session = NetworkManager::Inst();
    session.beginSend = {this, [this] { set_netWaitMaskShow(true); }};
    session.endSend = {this, [this](NetworkManager::NetworkState) { set_netWaitMaskShow(false); }};
    DontCloseThisUI();
}

void UIForward::Open() {
    // Done at every opening, which undoes a layer set through `UIWait`.
    UIMgr::Inst().SetUILayer(m_uiName, UILayer::MaxHight);
}

void UIForward::SetMaskCount(int count) {
    // Stopping at zero keeps a surplus `RemoveMask` from cancelling a later `AddMask`: from 0 the
    // count stays 0, and the next add makes it 1.
    m_maskCount = std::max(count, 0);
    m_normalMask->SetActive(m_maskCount > 0);
}

void UIForward::set_waitMaskShow(bool show) {
    m_waitMaskShow = show;
    RefreshWaitMask();
}

void UIForward::set_netWaitMaskShow(bool show) {
    m_netWaitMaskShow = show;
    RefreshWaitMask();
}

void UIForward::ClearAllWaitMask() {
    m_waitMaskShow = m_netWaitMaskShow = false;
    RefreshWaitMask();
}

void UIForward::RefreshWaitMask() {
    // Clearing one flag leaves the spinner up while the other is set.
    m_waitMask->SetActive(m_waitMaskShow || m_netWaitMaskShow);
}

void UIForward::ClearEvent() {
    // Removes every listener, whoever added it.
    onPointDown.Clear();
    onPointUp.Clear();
}

void UIForward::OnFrame() {
    if (m_waitMask && m_waitMask->activeSelf()) {
        // Turns in eight jumps of 45 degrees, a full circle in 1.2 seconds. At 0.5 seconds, 0.5 /
        // 0.15 rounds down to step 3, which is -135 degrees.
        const int step = Maths::FloorToInt(Time::time() / kSpinnerStepSeconds) % kSpinnerSteps;
        m_waitMask->node()->set_localEulerAngles({0, 0, kSpinnerStepDegrees * static_cast<float>(step)});
    }
    if (Input::GetMouseButtonDown(0)) onPointDown();
    if (Input::GetMouseButtonUp(0)) onPointUp();
}

void UIForward::Describe(TypeBuilder<UIForward>& type) {
    using T = UIForward;
    type.Base<UIBase>()
        .StaticField("instance", &instance)
        .Field("onPointDown", &T::onPointDown)
        .Field("onPointUp", &T::onPointUp)
        .Method("AddMask", &T::AddMask)
        .Method("RemoveMask", &T::RemoveMask)
        .Method("ClearMask", &T::ClearMask)
        .Method("SetWaitMask", &T::SetWaitMask)
        .Method("ClearAllWaitMask", &T::ClearAllWaitMask)
        .Method("RefreshWaitMask", &T::RefreshWaitMask)
        .Method("ClearEvent", &T::ClearEvent);
    type.Property("waitMaskShow", &T::waitMaskShow, &T::set_waitMaskShow).Transient();
    type.Property("netWaitMaskShow", &T::netWaitMaskShow, &T::set_netWaitMaskShow).Transient();
}

}  // namespace Zarn
