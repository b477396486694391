/*
 * Takes panels through loading, opening, closing and deletion by name. An open goes through
 * `LoadUIByName`, which runs `FinishOpen` at once for a live panel, and otherwise after the
 * template has arrived and `CreatUIBase` has made the panel. `m_loadingUI` holds one record per
 * pending asynchronous load; a close during the load only marks that record. The click ban set in
 * `Open` is lifted by `FinishOpen`, by `DropLoad` or by `Open` itself, and a new way out of an
 * open has to lift it too.
 */
#include <algorithm>

#include "content/loading/AssetBundleMgr.h"
#include "content/loading/ResourceMgr.h"
#include "platform/base/Log.h"
#include "platform/runtime/ScriptDomain.h"
#include "script/HotScriptMgr.h"
#include "ui/panels/UIILBase.h"
#include "ui/panels/UIMgr.h"

// Panels and listeners may open, close and delete panels from inside any of these steps, so nothing that a step has
// looked up is trusted after it has called out.

namespace Zarn {
namespace {

bool IsBuiltIn(const std::string& uiName) {
    return ResourceMgr::Inst().ExistRes(uiName);
}

Ref<SceneObject> LoadTemplate(const std::string& uiName) {
    ResourceMgr& resources = ResourceMgr::Inst();
    return IsBuiltIn(uiName) ? resources.LoadRes<SceneObject>(uiName) : resources.LoadAsset<SceneObject>(uiName);
}

void ReleaseTemplate(const std::string& uiName) {
    // Asks the same question as `LoadTemplate`, so that a template is released where it was loaded
    // from.
    if (IsBuiltIn(uiName)) {
        ResourceMgr::Inst().UnLoadRes(uiName);
    } else {
        AssetBundleMgr::Inst().UnLoadAssetBundle(uiName, true);
    }
}

}  // namespace

void UIMgr::OpenUIByName(const std::string& uiName, const OpenParams& param) {
    Open(uiName, {}, false, param);
}

void UIMgr::AsynOpenUIByName(const std::string& uiName, OpenCallback pEvent, const OpenParams& param) {
    Open(uiName, std::move(pEvent), true, param);
}

void UIMgr::Open(const std::string& uiName, OpenCallback pEvent, bool isAsyn, const OpenParams& param) {
    if (HotScriptMgr::appQuit) return;
    BanClicks(true);
    // The latest request wins: after open, close and open again during one load, the panel ends up
    // shown.
    if (const LoadTask task = PendingLoad(uiName)) task->m_isClose = false;
    try {
        // The callback captures copies, as it may run long after this call and its arguments are
        // gone.
        LoadUIByName(uiName, [=, this] { FinishOpen(uiName, pEvent, param); }, isAsyn);
    } catch (const std::exception&) {
        BanClicks(false);
        throw;
    }

    // With a live panel, `FinishOpen` has already run and lifted the ban. Otherwise a load that is
    // still pending takes over the duty through `hasOpens`, and with neither, the load has failed
    // and the ban ends here.
    if (LivePanel(uiName)) return;
    if (const LoadTask task = PendingLoad(uiName)) {
        task->hasOpens = true;
    } else {
        BanClicks(false);
    }
}

void UIMgr::FinishOpen(const std::string& uiName, const OpenCallback& pEvent, const OpenParams& param) {
    BanClicks(false);
    const Ref<UIBase> panel = LivePanel(uiName);
    if (!panel) return;
    // A close that came during the load wins over the opens before it: the panel exists but stays
    // hidden, and neither `Open`, the callback nor the event runs.
    if (const LoadTask task = PendingLoad(uiName); task && task->m_isClose)
        return panel->sceneObject()->SetActive(false);

    panel->node()->SetAsLastSibling();
    if (param) panel->m_openParmCache = *param;
    panel->sceneObject()->SetActive(true);
    panel->Open();
    if (pEvent) pEvent(panel);
    onOpend(uiName);
}

void UIMgr::LoadUIByName(const std::string& uiName, Action completed, bool isAsyn) {
    if (HotScriptMgr::appQuit) return;
    // A live panel needs no load, so `completed` runs before this returns, even for an
    // asynchronous request.
    if (isAsyn && !LivePanel(uiName)) return ASyncLoadUI(uiName, std::move(completed));
    SyncLoadUI(uiName, completed);
}

void UIMgr::SyncLoadUI(const std::string& uiName, const Action& completed) {
    if (!LivePanel(uiName)) {
        // Loading the template finishes a pending load of it, which makes the panel and serves those who waited.
        const LoadTask task = PendingLoad(uiName);
        const Ref<SceneObject> source = LoadTemplate(uiName);
        // The record was looked up before loading. If the load has finished it in the meantime,
        // `FinishLoad` sees that it is no longer pending and returns.
        if (task) {
            FinishLoad(uiName, task, source);
        } else {
            CreatUIBase(source, uiName);
        }
    }
    // Looked up again, because the creation may have failed or the panel may have deleted itself.
    if (completed && LivePanel(uiName)) completed();
}

void UIMgr::ASyncLoadUI(const std::string& uiName, Action completed) {
    // One load serves all who wait for the panel, in the order of their requests.
    if (const LoadTask pending = PendingLoad(uiName)) return pending->onCompleted.push_back(std::move(completed));

    // Entered before the load starts, so that a load which answers at once would find its record.
    const LoadTask task = m_loadingUI[uiName] = std::make_shared<UILoadTask>();
    task->onCompleted.push_back(std::move(completed));
    const Callback<void(Ref<SceneObject>)> loaded{
        this, [=, this](const Ref<SceneObject>& source) { FinishLoad(uiName, task, source); }};
    if (IsBuiltIn(uiName)) {
        ResourceMgr::Inst().AsynLoadRes<SceneObject>(uiName, loaded);
    } else {
        ResourceMgr::Inst().AsynLoadAsset<SceneObject>(uiName, loaded);
    }
}

void UIMgr::FinishLoad(const std::string& uiName, const LoadTask& task, const Ref<SceneObject>& source) {
    // Compares the record and not just the name: a late answer to a load that was dropped must not
    // complete a newer load of the same panel.
    if (PendingLoad(uiName) != task) return;
    // The record stays pending meanwhile, so that each open sees whether a close came after it.
    bool created = false;
    Guarded([&] { created = CreatUIBase(source, uiName); });
    if (created) {
        // From here each waiting open lifts the ban in `FinishOpen`. After a failed creation the
        // mark stays set, and `DropLoad` lifts the ban instead.
        task->hasOpens = false;
        // The list is moved out first, so a callback that reaches the record cannot disturb the
        // loop.
        for (const Action& completed : std::exchange(task->onCompleted, {})) {
            if (completed) Guarded(completed);
        }
    }
    DropLoad(uiName, task);
}

void UIMgr::DropLoad(const std::string& uiName, const LoadTask& task) {
    // A newer record under the same name is left alone.
    if (PendingLoad(uiName) == task) m_loadingUI.erase(uiName);
    // The first drop uses up the mark. A deletion from inside a callback drops the record before
    // `FinishLoad` does, and the second drop then leaves the ban of a later open in place.
    if (std::exchange(task->hasOpens, false)) BanClicks(false);
}

bool UIMgr::CreatUIBase(const Ref<SceneObject>& source, const std::string& uiName) {
    if (!source) {
        Log::Error("The panel " + uiName + " has no template that can be loaded.");
        return false;
    }
    // A layer that `SetUILayer` stored before the panel existed is kept; otherwise `Center` is
    // stored and used.
    const Ref<RectNode>& layer = LayerNode(m_uiLayer.try_emplace(uiName, UILayer::Center).first->second);
    // The copy starts inactive, so that its creation step finds it named and registered.
    source->SetActive(false);
    const Ref<SceneObject> object = Object::Instantiate(source, layer);
    source->SetActive(true);
    object->set_name(uiName);

    const Ref<CanvasGroup> group = object->GetOrAddComponent<CanvasGroup>();
    // A reference to the map entry, so the fallback component assigned below is registered as
    // well.
    Ref<UIBase>& panel = m_uiDic[uiName] = object->GetComponent<UIBase>();
    if (!panel) panel = object->AddComponent<UIILBase>();
    panel->m_group = group;

    object->SetActive(true);
    // The activation runs the panel's creation step with its `Init`, which may destroy the object.
    // The result is true even then, and callers look the panel up again.
    if (object) object->SetActive(false);
    return true;
}

void UIMgr::CloseUIByName(const std::string& uiName, bool) {
    if (HotScriptMgr::appQuit) return;
    if (const Ref<UIBase> panel = LivePanel(uiName)) {
        // Hidden before the calls below, so that `Close` and the listeners find the panel no
        // longer open.
        panel->sceneObject()->SetActive(false);
        if (panel) panel->Close();
        onClosed(uiName);
    } else if (const LoadTask task = PendingLoad(uiName)) {
        task->m_isClose = true;
    }
}

void UIMgr::CloseUIByName(const Names& uiNames) {
    for (const std::string& uiName : uiNames) CloseUIByName(uiName);
}

// A live panel is closed, cleared, destroyed and reported. A name with only a pending load loses
// its record and template, without an event. An entry whose object is already gone skips the
// closing and clearing, but is still released, removed and reported.
void UIMgr::DeleteUIByName(const std::string& uiName) {
    if (HotScriptMgr::appQuit) return;
    const Ref<UIBase> panel = LivePanel(uiName);
    const LoadTask task = PendingLoad(uiName);
    if (task) DropLoad(uiName, task);
    if (!m_uiDic.contains(uiName)) {
        if (task) ReleaseTemplate(uiName);
        return;
    }

    if (panel) {
        if (panel->IsOpen()) CloseUIByName(uiName);
        // A panel that deletes itself when it is closed or cleared comes here twice, and is deleted once.
        if (LivePanel(uiName) != panel || !m_clearing.insert(uiName).second) return;
        // The name stays in `m_clearing` during `Clear`, so a nested deletion returns early and
        // this call finishes the work.
        Guarded([&] { panel->Clear(); });
        m_clearing.erase(uiName);
        if (panel) Object::Destroy(panel->sceneObject());
    }
    ReleaseTemplate(uiName);
    // Without the cached handle, the next bundle panel of this name gets a new script object.
    if (!IsBuiltIn(uiName)) m_hotUIHandleDic.erase(uiName);
    // Removed before the event, so that a listener can open the same panel afresh.
    m_uiDic.erase(uiName);
    onDeleted(uiName);
}

void UIMgr::DeleteUIByName(const Names& uiNames) {
    for (const std::string& uiName : uiNames) DeleteUIByName(uiName);
}

// Returns a separate list, because the callers change `m_uiDic` while they walk through the names.
UIMgr::Names UIMgr::PanelNames(const Names& exclude, bool withResidents) const {
    Names names;
    for (const auto& [uiName, panel] : m_uiDic) {
        if (panel && (withResidents || !panel->resident) && std::ranges::find(exclude, uiName) == exclude.end())
            names.push_back(uiName);
    }
    // Replaces the map's alphabetical order with the order of the panels' ids. The lookup cannot
    // fail, as only live entries were collected.
    std::ranges::sort(names, {}, [this](const std::string& uiName) { return m_uiDic.at(uiName)->id(); });
    return names;
}

void UIMgr::SetUILayer(const std::string& uiName, UILayer uiLayer) {
    if (HotScriptMgr::appQuit) return;
    // Stored even without a panel, for `CreatUIBase` to use later.
    m_uiLayer[uiName] = uiLayer;
    if (const Ref<UIBase> panel = LivePanel(uiName)) panel->node()->SetParent(LayerNode(uiLayer), false);
}

void UIMgr::SetUIVisible(const std::string& uiName, bool isVisb) {
    if (HotScriptMgr::appQuit) return;
    const Ref<UIBase> panel = LivePanel(uiName);
    if (!panel) return Log::Error(uiName + "未创建");
    panel->m_group->set_alpha(isVisb ? 1 : 0);
    panel->m_group->set_blocksRaycasts(isVisb);
}

bool UIMgr::CheckUIExist(const std::string& uiName) const {
    // Counts an entry whose object is gone, for which `GetUIByName` returns null.
    return !HotScriptMgr::appQuit && m_uiDic.contains(uiName);
}

bool UIMgr::CheckUIOpen(const std::string& uiName) const {
    const Ref<UIBase> panel = GetUIByName(uiName);
    return panel && panel->IsOpen();
}

Ref<UIBase> UIMgr::GetUIByName(const std::string& uiName) const {
    return HotScriptMgr::appQuit ? nullptr : LivePanel(uiName);
}

Value UIMgr::GetHotUIHandle(const std::string& uiName) {
    const auto cached = m_hotUIHandleDic.find(uiName);
    if (cached != m_hotUIHandleDic.end() && !cached->second.IsNull()) return cached->second;

    const Value handle = HotScriptMgr::Appdomain() ? HotScriptMgr::Appdomain()->Instantiate(uiName) : nullptr;
    // A null result is not stored, so the next call tries again.
    if (!handle.IsNull()) m_hotUIHandleDic[uiName] = handle;
    return handle;
}

UIMgr::LoadTask UIMgr::PendingLoad(const std::string& uiName) const {
    const auto found = m_loadingUI.find(uiName);
    return found == m_loadingUI.end() ? nullptr : found->second;
}

Ref<UIBase> UIMgr::LivePanel(const std::string& uiName) const {
    const auto found = m_uiDic.find(uiName);
    // An entry can outlive its object, and its reference then tests false.
    return found != m_uiDic.end() && found->second ? found->second : nullptr;
}

}  // namespace Zarn
