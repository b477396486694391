#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/singleton/SingletonMono.h"
#include "platform/canvas/Canvas.h"
#include "platform/scene/SceneObject.h"
#include "ui/panels/UIBase.h"
#include "ui/panels/UILayer.h"

namespace Zarn {

class RenderViews;
class UI2DRawImage;
template <class TKey, class TValue>
class ILDictionary;

/// Owns the UI root with its layers (UIMgrRoot.cpp), and the panels, by name, from their creation to their deletion
/// (UIMgrPanels.cpp). Main thread only. Once the app is quitting, the panel operations do nothing.
///
/// A panel's template is the built-in resource of its name or, when there is none, the bundle asset.
class UIMgr : public SingletonMono<UIMgr> {
public:
    using Names = std::vector<std::string>;
    /// None keeps the parameters of the previous open.
    using OpenParams = std::optional<Values>;
    using OpenCallback = Callback<void(Ref<UIBase>)>;
    static constexpr const char* UI_ROOT_NODE_NAME = "UIRootNode";

    Event<> canvasSizeChanged;
    /// Each is raised with the panel's name, after the fact.
    Event<const std::string&> onOpend;
    Event<const std::string&> onClosed;
    Event<const std::string&> onDeleted;

    std::map<std::string, Ref<UIBase>> m_uiDic;
    std::map<std::string, UILayer> m_uiLayer;
    std::map<std::string, Value> m_hotUIHandleDic;

    UIMgr();
    ~UIMgr() override;

    /// Builds the root, the layers and the 2D views.
    void Init() override;
    const Ref<Canvas>& mainCanvas() const { return m_mainCanvas; }
    const Ref<Camera>& uiCamera() const { return m_uiCamera; }
    /// True from the start of an open to its completion; nothing can be clicked meanwhile.
    bool isBannedClick() const { return m_maxMask && m_maxMask->enabled(); }
    /// The world point on the main canvas; zero when the screen point does not meet it.
    Vector3 ScreenPointToUI(Vector2 screenPoint) const;
    Vector2 WorldPointToScreen(Vector2 world) const;

    /// The 2D cameras by engine layer.
    std::shared_ptr<ILDictionary<int, Ref<Camera>>> camera2DDic() const;
    Ref<Camera> Get2DCameraByLayer(int layer) const;
    void Add2DToUI(const Ref<UI2DRawImage>& d);
    void Remove2DToUI(const Ref<UI2DRawImage>& d);

    /// Loads the panel if need be, brings it to the front of its layer and opens it, even when it is open already.
    void OpenUIByName(const std::string& uiName, const OpenParams& param = Values());
    /// The same without waiting for the load. `pEvent` runs once the panel has opened.
    void AsynOpenUIByName(const std::string& uiName, OpenCallback pEvent = {}, const OpenParams& param = Values());
    /// Makes the panel and leaves it hidden. `completed` runs when it exists, so not after a failed load.
    void LoadUIByName(const std::string& uiName, Action completed = {}, bool isAsyn = true);
    /// A panel that is still loading stays hidden. `force` has no effect.
    void CloseUIByName(const std::string& uiName, bool force = false);
    void CloseUIByName(const Names& uiNames);
    /// A built-in panel's script object stays cached, and serves the next panel of that name.
    void DeleteUIByName(const std::string& uiName);
    void DeleteUIByName(const Names& uiNames);

    /// The forced ones include resident panels. None touches a pending load.
    void CloseAllUI(const Names& exclude = {}) { CloseUIByName(PanelNames(exclude, false)); }
    void ForceCloseAllUI(const Names& exclude = {}) { CloseUIByName(PanelNames(exclude, true)); }
    void DeleteAllUI(const Names& exclude = {}) { DeleteUIByName(PanelNames(exclude, false)); }
    void ForceDeleteAllUI(const Names& exclude = {}) { DeleteUIByName(PanelNames(exclude, true)); }

    void SetUILayer(const std::string& uiName, UILayer uiLayer);
    /// An invisible panel stays open, and lets clicks through.
    void SetUIVisible(const std::string& uiName, bool isVisb);
    bool CheckUIExist(const std::string& uiName) const;
    bool CheckUIOpen(const std::string& uiName) const;
    Ref<UIBase> GetUIByName(const std::string& uiName) const;
    /// The script object of a panel, made at the first call; none when no script class has that name.
    Value GetHotUIHandle(const std::string& uiName);
    void ClearCloseEvent() { onClosed.Clear(); }

    static void Describe(TypeBuilder<UIMgr>& type);

private:
    /// A pending asynchronous load, which later requests for the same panel join.
    struct UILoadTask {
        std::vector<Action> onCompleted;
        bool m_isClose = false;
        bool hasOpens = false;
    };
    using LoadTask = std::shared_ptr<UILoadTask>;

    void OnFrame() override;
    void AddLayer(UILayer layer, const std::string& name);
    const Ref<RectNode>& LayerNode(UILayer layer) const;
    void BanClicks(bool banned);

    void Open(const std::string& uiName, OpenCallback pEvent, bool isAsyn, const OpenParams& param);
    void FinishOpen(const std::string& uiName, const OpenCallback& pEvent, const OpenParams& param);
    void SyncLoadUI(const std::string& uiName, const Action& completed);
    void ASyncLoadUI(const std::string& uiName, Action completed);
    void FinishLoad(const std::string& uiName, const LoadTask& task, const Ref<SceneObject>& source);
    void DropLoad(const std::string& uiName, const LoadTask& task);
    bool CreatUIBase(const Ref<SceneObject>& source, const std::string& uiName);
    LoadTask PendingLoad(const std::string& uiName) const;
    Ref<UIBase> LivePanel(const std::string& uiName) const;
    Names PanelNames(const Names& exclude, bool withResidents) const;

    Ref<Canvas> m_mainCanvas;
    Ref<Camera> m_uiCamera;
    Ref<Component> m_maxMask;
    std::map<UILayer, Ref<RectNode>> m_layerParentDic;
    Vector2 m_lastSize;
    std::unique_ptr<RenderViews> m_views;
    std::map<std::string, LoadTask> m_loadingUI;
    std::set<std::string> m_clearing;
};

}  // namespace Zarn
