#include "platform/canvas/pointer/PointerRouter.h"

#include "platform/base/Log.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/drawing/CanvasSystem.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

/// The first object, from the graphic's upwards, that has a running handler of this kind.
template <class Handler>
Ref<SceneObject> FindHandling(const Ref<Graphic>& hit) {
    for (const Node* at = hit ? hit->node().get() : nullptr; at; at = at->parent().get()) {
        if (FindRunning<Handler>(*at)) return at->sceneObject();
    }
    return nullptr;
}

template <class Handler, class Argument>
void Send(const Ref<SceneObject>& target, void (Handler::*callback)(const Argument&), const Argument& argument) {
    if (!target) return;
    ForEachRunning<Handler>(*target->node(), [&](Handler& handler) {
        Guarded([&] { (handler.*callback)(argument); }, LogKind::Exception);
    });
}

}  // namespace

std::vector<Ref<Graphic>> PointerRouter::RayCastAll(Vector2 screenPoint) {
    return Engine::Service<CanvasSystem>().RayCast(screenPoint);
}

Ref<Graphic> PointerRouter::RayCast(Vector2 screenPoint) {
    const std::vector<Ref<Graphic>> hits = RayCastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

Ref<Selectable> PointerRouter::focus() {
    const PointerRouter* router = Engine::FindService<PointerRouter>();
    return router ? router->m_focus : nullptr;
}

void PointerRouter::SetFocus(const Ref<Selectable>& control) {
    const Ref<Selectable> former = std::exchange(Engine::Service<PointerRouter>().m_focus, control);
    if (former == control) return;
    if (former) Guarded([&] { former->OnFocusChanged(); }, LogKind::Exception);
    if (control && control->hasFocus()) Guarded([&] { control->OnFocusChanged(); }, LogKind::Exception);
}

void PointerRouter::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Pointer) return;
    for (const InputEvent& event : Input::events()) {
        Guarded([&] { std::visit([this](const auto& input) { Handle(input); }, event); }, LogKind::Exception);
    }
}

void PointerRouter::Handle(const PointerInput& input) {
    if (const auto found = m_gestures.find(input.pointerId); found != m_gestures.end()) {
        Gesture& gesture = found->second;
        if (input.kind == PointerInput::Kind::Press) {
            // Its release was lost, as it is while the app is paused.
            gesture.clickable = nullptr;
        } else {
            Move(gesture, input.position);
        }
        if (input.kind != PointerInput::Kind::Move) Release(m_gestures.extract(found).mapped());
    }
    if (input.kind == PointerInput::Kind::Press) m_gestures[input.pointerId] = Press(input);
}

PointerRouter::Gesture PointerRouter::Press(const PointerInput& input) {
    const Ref<Graphic> hit = RayCast(input.position);
    const Gesture gesture{
        .event = std::make_shared<PointerEvent>(PointerEvent{.pointerId = input.pointerId,
                                                             .position = input.position,
                                                             .pressPosition = input.position,
                                                             .pressedObject = hit ? hit->sceneObject() : nullptr,
                                                             .camera = hit ? hit->canvas()->eventCamera() : nullptr}),
        .pressed = FindHandling<PressHandler>(hit),
        .clickable = FindHandling<ClickHandler>(hit),
        .draggable = FindHandling<DragHandler>(hit)};

    if (m_focus && m_focus->sceneObject() != gesture.pressed) SetFocus(nullptr);
    Send(gesture.pressed, &PressHandler::OnPress, gesture.event);
    Send(gesture.draggable, &DragHandler::OnDragPossible, gesture.event);
    return gesture;
}

void PointerRouter::Move(Gesture& gesture, Vector2 position) {
    PointerEvent& event = *gesture.event;
    if (position == event.position) return;
    event.delta = position - event.position;
    event.position = position;

    if (!event.dragging && gesture.draggable && Vector2::Distance(position, event.pressPosition) >= kDragThreshold) {
        event.dragging = true;
        Send(gesture.draggable, &DragHandler::OnBeginDrag, gesture.event);
        // Scrolling a list is no press of the button that the finger happens to lie on.
        if (gesture.pressed != gesture.draggable)
            Send(std::exchange(gesture.pressed, nullptr), &PressHandler::OnRelease, gesture.event);
        if (gesture.clickable != gesture.draggable) gesture.clickable = nullptr;
    }
    if (event.dragging) Send(gesture.draggable, &DragHandler::OnDrag, gesture.event);
}

void PointerRouter::Release(const Gesture& gesture) {
    Send(gesture.pressed, &PressHandler::OnRelease, gesture.event);
    if (gesture.clickable && gesture.clickable == FindHandling<ClickHandler>(RayCast(gesture.event->position)))
        Send(gesture.clickable, &ClickHandler::OnClick, gesture.event);
    if (gesture.event->dragging) Send(gesture.draggable, &DragHandler::OnEndDrag, gesture.event);
}

void PointerRouter::Handle(const WheelInput& input) {
    Send(FindHandling<WheelHandler>(RayCast(Input::mousePosition())), &WheelHandler::OnWheel, input.delta);
}

void PointerRouter::Handle(const KeyInput& input) {
    if (!m_focus || !m_focus->IsUsable()) return;
    if (input.key == Key::Return) {
        m_focus->OnSubmit();
    } else {
        m_focus->OnKey(input.key);
    }
}

void PointerRouter::Handle(const TextInput& input) {
    if (m_focus && m_focus->IsUsable()) m_focus->OnText(input.text);
}

void PointerRouter::Describe(TypeBuilder<PointerRouter>& type) {
    type.StaticMethod("RayCastAll", &PointerRouter::RayCastAll)
        .StaticMethod("RayCast", &PointerRouter::RayCast)
        .StaticProperty("focus", &PointerRouter::focus, &PointerRouter::SetFocus);
}

}  // namespace Zarn::Platform
