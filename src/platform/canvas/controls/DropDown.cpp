#include "platform/canvas/controls/DropDown.h"

#include "platform/base/maths/Maths.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasSpace.h"
#include "platform/canvas/controls/Button.h"
#include "platform/canvas/controls/ScrollView.h"
#include "platform/canvas/graphics/CanvasImage.h"
#include "platform/canvas/graphics/Masks.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

constexpr int kListSortingOrder = 30000;
constexpr std::size_t kMaxRowsInView = 8;
constexpr float kBlockerReach = 1e4f;  // Canvas units: beyond any screen.
constexpr float kLabelInset = 16;
constexpr float kChosenRowBlend = 0.15f;  // Of the caption's colour.

/// A child over the whole of `parent`, and `margin` beyond it.
Ref<RectNode> AddFilling(const Ref<Node>& parent, std::string name, Vector2 margin = {}) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name), parent);
    object->set_layer(parent->sceneObject()->layer());
    Ref<RectNode> rect = object->RequireRectNode();
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 1});
    rect->set_anchoredPosition({});
    rect->set_sizeDelta(margin * 2);
    return rect;
}

/// A child as wide as `parent` whose top lies `drop` below the parent's.
Ref<RectNode> AddHanging(const Ref<Node>& parent, std::string name, float drop, float height) {
    Ref<RectNode> rect = AddFilling(parent, std::move(name));
    rect->set_anchorMin({0, 1});
    rect->set_pivot({0.5f, 1});
    rect->set_sizeDelta({0, height});
    rect->set_anchoredPosition({0, -drop});
    return rect;
}

void MakeButton(const Ref<RectNode>& rect, Color color, const Action& onClick) {
    rect->sceneObject()->AddComponent<CanvasImage>()->set_color(color);
    rect->sceneObject()->AddComponent<Button>()->onClick.Add(onClick);
}

}  // namespace

void DropDown::set_options(std::vector<std::string> options) {
    Hide();
    m_options = std::move(options);
    SetValueSilently(m_value);
}

void DropDown::AddOptions(const std::vector<std::string>& options) {
    std::vector<std::string> all = m_options;
    all.insert(all.end(), options.begin(), options.end());
    set_options(std::move(all));
}

void DropDown::ClearOptions() {
    m_value = 0;
    set_options({});
}

int DropDown::value() const {
    return std::max(0, std::min(m_value, static_cast<int>(m_options.size()) - 1));
}

void DropDown::set_value(int value) {
    const int former = this->value();
    SetValueSilently(value);
    if (this->value() != former) onValueChanged(this->value());
}

void DropDown::SetValueSilently(int value) {
    m_value = value;
    if (captionText) captionText->set_text(m_options.empty() ? "" : m_options[this->value()]);
}

void DropDown::Show() {
    if (m_list || m_options.empty() || !IsUsable()) return;
    m_list = AddFilling(rectNode(), "List");
    const Ref<Canvas> canvas = m_list->sceneObject()->AddComponent<Canvas>();
    canvas->set_overrideSorting(true);
    canvas->set_sortingOrder(kListSortingOrder);
    m_list->sceneObject()->AddComponent<CanvasRayCaster>();
    MakeButton(AddFilling(m_list, "Blocker", {kBlockerReach, kBlockerReach}), Color::clear(), {this, &DropDown::Hide});

    const Ref<Graphic> face = targetGraphic ? targetGraphic : GetComponent<Graphic>();
    const Color background = face ? face->color().WithAlpha(1) : Color::white();
    const Ref<RectNode> content = MakeScrollingRows(background);
    for (int index = 0; index < static_cast<int>(m_options.size()); ++index) AddRow(content, index, background);
}

Ref<RectNode> DropDown::MakeScrollingRows(Color background) {
    const float rowHeight = rectNode()->rect().height;
    const float viewHeight = rowHeight * static_cast<float>(std::min(m_options.size(), kMaxRowsInView));
    const Ref<RectNode> view = AddHanging(m_list, "View", rowHeight, viewHeight);
    const Ref<RectNode> screen = m_list->GetComponent<Canvas>()->rootCanvas()->rectNode();
    if (CanvasSpace::WorldEdges(*view).y < CanvasSpace::WorldEdges(*screen).y)
        view->set_anchoredPosition({0, viewHeight});

    view->sceneObject()->AddComponent<CanvasImage>()->set_color(background);
    view->sceneObject()->AddComponent<RectMask>();
    const Ref<ScrollView> scroll = view->sceneObject()->AddComponent<ScrollView>();
    scroll->horizontal = false;
    scroll->ends = ScrollEnds::Clamped;
    scroll->content = AddHanging(view, "Content", 0, rowHeight * static_cast<float>(m_options.size()));
    return scroll->content;
}

void DropDown::AddRow(const Ref<RectNode>& content, int index, Color background) {
    const float height = rectNode()->rect().height;
    const Ref<RectNode> row =
        AddHanging(content, "Option" + std::to_string(index), height * static_cast<float>(index), height);
    const Color ink = captionText ? captionText->color() : Color::black();
    const Action choose{this, [this, index] {
                            Hide();
                            set_value(index);
                        }};
    MakeButton(row, Maths::Lerp(background, ink, index == value() ? kChosenRowBlend : 0), choose);

    const Ref<CanvasText> label =
        AddFilling(row, "Label", {-kLabelInset, 0})->sceneObject()->AddComponent<CanvasText>();
    if (captionText) label->CopySettings(*captionText);
    label->set_color(ink);
    label->set_text(m_options[index]);
}

void DropDown::Hide() {
    if (m_list) DestroyImmediate(m_list->sceneObject());
}

void DropDown::OnEnabled() {
    Selectable::OnEnabled();
    SetValueSilently(m_value);
}

void DropDown::OnDisabled() {
    Selectable::OnDisabled();
    Hide();
}

void DropDown::OnSubmit() {
    if (isOpen()) {
        Hide();
    } else {
        Show();
    }
}

void DropDown::Describe(TypeBuilder<DropDown>& type) {
    type.Base<Selectable>()
        .Field("captionText", &DropDown::captionText)
        .Field("onValueChanged", &DropDown::onValueChanged)
        .Property("options", &DropDown::options, &DropDown::set_options)
        .Property("value", &DropDown::value, &DropDown::set_value)
        .Property("isOpen", &DropDown::isOpen)
        .Method("AddOptions", &DropDown::AddOptions)
        .Method("ClearOptions", &DropDown::ClearOptions)
        .Method("SetValueSilently", &DropDown::SetValueSilently)
        .Method("Show", &DropDown::Show)
        .Method("Hide", &DropDown::Hide);
}

}  // namespace Zarn::Platform
