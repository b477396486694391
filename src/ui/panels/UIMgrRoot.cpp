/*
 * Builds the UI root in `Init`: the canvas, the click mask, the UI camera, a node for each
 * `UILayer` value and the 2D cameras. Afterwards `OnFrame` watches the canvas size and raises
 * `canvasSizeChanged`, which the 2D views listen to. Panel creation depends on `Init`, since it
 * hangs the panel under a node from `LayerNode`. Requests about 2D cameras and images go on to
 * `m_views`.
 */
#include "content/loading/ResourceMgr.h"
#include "core/tools/Tools.h"
#include "platform/canvas/CanvasSpace.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/panels/RenderViews.h"
#include "ui/panels/UIMgr.h"
#include "ui/widgets/UIRaycast.h"

namespace Zarn {
namespace {

constexpr int kUIEngineLayer = 5;
constexpr float kLeastSquaredResize = 1e-10f;

}  // namespace

UIMgr::UIMgr() : m_views(std::make_unique<RenderViews>()) {}

// The header only declares `RenderViews`, and `unique_ptr` needs the complete type to delete it,
// so the constructor and destructor are defined here.
UIMgr::~UIMgr() = default;

void UIMgr::Init() {
    const Ref<SceneObject> source = ResourceMgr::Inst().LoadRes<SceneObject>(UI_ROOT_NODE_NAME);
    // Without the root, the canvas and the mask stay empty, and `OnFrame` and `BanClicks` do
    // nothing.
    if (!source) return;
    const Ref<SceneObject> root = Object::Instantiate(source);
    root->set_name(UI_ROOT_NODE_NAME);
    // The layers hang below this root, and the panels below the layers, so they last as long as it
    // does.
    root->KeepAcrossScenes();

    m_mainCanvas = root->node()->Find("Canvas")->GetComponent<Canvas>();
    m_maxMask = Tools::FindComponent<UIRaycast>(root, "MaxMask/Mask");
    m_uiCamera = Tools::FindComponent<Camera>(root, "UICamera");
    // Reads the layers from the enumeration's description, so a new value there gets its node
    // without a change here.
    for (const Type::Enumerator& layer : TypeOf<UILayer>().enumerators())
        AddLayer(static_cast<UILayer>(layer.number), layer.name);

    m_mainCanvas->FitToScreen();
    // Taken after the fit, so that the first frame does not report the fit as a resize.
    m_lastSize = m_mainCanvas->rectNode()->rect().size();
    m_views->AddCameras(*Tools::FindSceneObject(root, "UI2DCameraGroup"));
    canvasSizeChanged.Add({this, [this] { m_views->Retarget(); }});
}

void UIMgr::AddLayer(UILayer layer, const std::string& name) {
    const int order = static_cast<int>(layer);
    const Ref<SceneObject> object = SceneObject::Create(name, m_mainCanvas->node());
    // Also registers the node for `LayerNode`.
    const Ref<RectNode>& node = m_layerParentDic[layer] = object->RequireRectNode();
    node->SetSiblingIndex(order);
    // Anchors on the parent's corners with zero offsets stretch the layer over the whole canvas,
    // and it follows when the canvas is resized.
    node->set_anchorMin(Vector2::zero());
    node->set_anchorMax(Vector2::one());
    node->set_offsetMin(Vector2::zero());
    node->set_offsetMax(Vector2::zero());
    Tools::SetLayer(object, kUIEngineLayer);
    // The four lowest layers share the main canvas and are told apart by their sibling order. The
    // others get a canvas of their own, sorted by the enumeration's number: `High` gets 12 and so
    // lies above `Center2` with 9.
    if (layer <= UILayer::Center) return;

    const Ref<Canvas> canvas = object->AddComponent<Canvas>();
    object->AddComponent<CanvasRayCaster>();
    canvas->set_overrideSorting(true);
    canvas->set_sortingOrder(order);
    canvas->set_extraChannels(Canvas::kAllChannels);
}

const Ref<RectNode>& UIMgr::LayerNode(UILayer layer) const {
    const auto found = m_layerParentDic.find(layer);
    // Raises an error for a layer that was never added, instead of leaving a panel without a
    // parent.
    if (found == m_layerParentDic.end()) throw KeyNotFoundError("The UI has no layer " + Value(layer).ToString() + ".");
    return found->second;
}

void UIMgr::OnFrame() {
    if (!m_mainCanvas) return;
    const Vector2 size = m_mainCanvas->rectNode()->rect().size();
    // The limit is squared, so it stands for a change of 0.00001 in length: 0.001 gives 1e-6 and
    // is reported, 0.000001 gives 1e-12 and is not. A smaller change leaves `m_lastSize` as it is,
    // so a slow drift adds up until it is reported.
    if ((size - m_lastSize).sqrMagnitude() < kLeastSquaredResize) return;
    // Stored before the event, so that a listener that throws does not make the same resize come
    // up again at the next frame.
    m_lastSize = size;
    canvasSizeChanged();
}

void UIMgr::BanClicks(bool banned) {
    if (m_maxMask) m_maxMask->set_enabled(banned);
}

Vector3 UIMgr::ScreenPointToUI(Vector2 screenPoint) const {
    return CanvasSpace::ScreenToWorld(*m_mainCanvas->node(), screenPoint, m_uiCamera).value_or(Vector3::zero());
}

Vector2 UIMgr::WorldPointToScreen(Vector2 world) const {
    return CanvasSpace::WorldToScreen(Vector3::From(world), m_uiCamera);
}

std::shared_ptr<RenderViews::CameraTable> UIMgr::camera2DDic() const {
    return m_views->cameras();
}

Ref<Camera> UIMgr::Get2DCameraByLayer(int layer) const {
    return m_views->CameraOf(layer);
}

void UIMgr::Add2DToUI(const Ref<UI2DRawImage>& d) {
    m_views->AddImage(d);
}

void UIMgr::Remove2DToUI(const Ref<UI2DRawImage>& d) {
    m_views->RemoveImage(d);
}

void UIMgr::Describe(TypeBuilder<UIMgr>& type) {
    using T = UIMgr;
    DescribeSingleton(type)
        .Property("mainCanvas", &T::mainCanvas)
        .Property("uiCamera", &T::uiCamera)
        .Property("camera2DDic", &T::camera2DDic)
        .Property("isBannedClick", &T::isBannedClick)
        .Method("Get2DCameraByLayer", &T::Get2DCameraByLayer)
        .Method("Add2DToUI", &T::Add2DToUI)
        .Method("Remove2DToUI", &T::Remove2DToUI)
        .Method("ScreenPointToUI", &T::ScreenPointToUI)
        .Method("WorldPointToScreen", &T::WorldPointToScreen)
        .Field("canvasSizeChanged", &T::canvasSizeChanged)
        .Field("onOpend", &T::onOpend)
        .Field("onClosed", &T::onClosed)
        .Field("onDeleted", &T::onDeleted)
        .Field("m_uiDic", &T::m_uiDic)
        .Field("m_uiLayer", &T::m_uiLayer)
        .Field("m_hotUIHandleDic", &T::m_hotUIHandleDic)
        .Method("SetUILayer", &T::SetUILayer)
        .Method("SetUIVisible", &T::SetUIVisible)
        .Method("CheckUIExist", &T::CheckUIExist)
        .Method("CheckUIOpen", &T::CheckUIOpen)
        .Method("GetUIByName", &T::GetUIByName)
        .Method("GetHotUIHandle", &T::GetHotUIHandle)
        .Method("ClearCloseEvent", &T::ClearCloseEvent);
    type.Method("OpenUIByName", &T::OpenUIByName).Variadic();
    type.Method("AsynOpenUIByName", &T::AsynOpenUIByName).Variadic().Defaults(nullptr);
    // Repeats the defaults of the C++ declaration: no callback, and an asynchronous load.
    type.Method("LoadUIByName", &T::LoadUIByName).Defaults(nullptr, true);
    // The name is overloaded, so a plain member pointer would be ambiguous; each lambda picks one
    // overload.
    type.Method("CloseUIByName",
                [](T& self, const std::string& uiName, bool force) { self.CloseUIByName(uiName, force); });
    type.Method("CloseUIByName", [](T& self, Names uiNames) { self.CloseUIByName(uiNames); }).Variadic();
    type.Method("DeleteUIByName", [](T& self, Names uiNames) { self.DeleteUIByName(uiNames); }).Variadic();
    type.Method("CloseAllUI", &T::CloseAllUI).Variadic();
    type.Method("ForceCloseAllUI", &T::ForceCloseAllUI).Variadic();
    type.Method("DeleteAllUI", &T::DeleteAllUI).Variadic();
    type.Method("ForceDeleteAllUI", &T::ForceDeleteAllUI).Variadic();
}

}  // namespace Zarn
