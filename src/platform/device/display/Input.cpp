/*
 * Collects input events as they arrive and releases them to the game once per frame. `Send` fills
 * a queue; in the input phase the service forgets the last frame, polls the window, swaps the
 * queue in and replays it to update the mouse and touch state. The static getters read that state,
 * which therefore holds still until the next input phase.
 */
#include "platform/device/display/Input.h"

#include <algorithm>
#include <vector>

#include "platform/device/display/Display.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {
namespace {

class InputState : public EngineService {
public:
    // Events sent after this frame's swap wait here for the next one, and they pile up while the
    // engine is paused.
    std::vector<InputEvent> queued;
    std::vector<InputEvent> events;
    std::vector<Touch> touches;
    Vector2 mousePosition;
    bool isHeld = false;
    bool wentDown = false;
    bool wentUp = false;

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Input) return;
        ForgetLastFrame();
        // Polling comes before the pause check because it can itself pause or resume the engine,
        // and it must go on during a pause for the resuming event to arrive.
        Display::PollEvents();
        // The events wait out a pause, so that no release is lost.
        if (Engine::Current().isPaused()) return;

        // `events` was just cleared, so the swap also leaves `queued` empty.
        events.swap(queued);
        for (const InputEvent& event : events) {
            if (const auto* pointer = std::get_if<PointerInput>(&event)) Follow(*pointer);
        }
    }

private:
    using Kind = PointerInput::Kind;

    void ForgetLastFrame() {
        events.clear();
        wentDown = wentUp = false;
        // An ended touch has been visible for one frame by now. The others count as stationary
        // until an event says otherwise.
        std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
        for (Touch& touch : touches) touch.phase = TouchPhase::Stationary;
    }

    // The mouse has id -1 and the first finger 0, so both drive the mouse state. A press and
    // release in one frame set `wentDown` and `wentUp` together and leave `isHeld` false.
    void Follow(const PointerInput& pointer) {
        if (pointer.pointerId != PointerInput::kMouse) FollowFinger(pointer);
        if (pointer.pointerId > 0) return;
        mousePosition = pointer.position;
        if (pointer.kind == Kind::Move) return;
        isHeld = pointer.kind == Kind::Press;
        (isHeld ? wentDown : wentUp) = true;
    }

    void FollowFinger(const PointerInput& pointer) {
        // The window reuses finger ids at once, so a finger may lift and another press under the
        // same id in one frame. The old touch goes, which keeps ids unique in the list.
        std::erase_if(touches, [&](const Touch& old) {
            return pointer.kind == Kind::Press && old.fingerId == pointer.pointerId;
        });
        if (pointer.kind == Kind::Press) return touches.push_back({pointer.pointerId, pointer.position});

        const auto touch = std::ranges::find(touches, pointer.pointerId, &Touch::fingerId);
        if (touch == touches.end()) return;
        touch->position = pointer.position;
        // A touch that began in this frame stays `Began` even if it also moves; a release
        // overrides either phase.
        if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
        if (pointer.kind == Kind::Release) touch->phase = TouchPhase::Ended;
    }
};

InputState& State() {
    return Engine::Service<InputState>();
}

}  // namespace

void Input::Send(InputEvent event) {
    State().queued.push_back(std::move(event));
}

// The span is valid until the next input phase, which clears and swaps the vector behind it.
std::span<const InputEvent> Input::events() {
    return State().events;
}

Vector2 Input::mousePosition() {
    return State().mousePosition;
}

bool Input::GetMouseButton(int button) {
    return button == 0 && State().isHeld;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().wentDown;
}

bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().wentUp;
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    // Touches stand in the order they were pressed. An index can mean another finger in the next
    // frame, so follow a finger by its `fingerId`.
    return State().touches[CheckIndex(index, State().touches.size())];
}

// True for key repeats as well, since they arrive as the same `KeyInput`.
bool Input::GetKeyDown(Key key) {
    return std::ranges::any_of(events(), [key](const InputEvent& event) {
        const auto* input = std::get_if<KeyInput>(&event);
        return input && input->key == key;
    });
}

std::string Input::inputString() {
    std::string typed;
    for (const InputEvent& event : events()) {
        if (const auto* input = std::get_if<TextInput>(&event)) typed += input->text;
    }
    return typed;
}

void Input::Describe(TypeBuilder<Input>& type) {
    type.StaticProperty("mousePosition", &Input::mousePosition)
        .StaticProperty("touchCount", &Input::touchCount)
        .StaticProperty("inputString", &Input::inputString)
        .StaticMethod("GetMouseButton", &Input::GetMouseButton)
        .StaticMethod("GetMouseButtonDown", &Input::GetMouseButtonDown)
        .StaticMethod("GetMouseButtonUp", &Input::GetMouseButtonUp)
        .StaticMethod("GetTouch", &Input::GetTouch)
        .StaticMethod("GetKeyDown", &Input::GetKeyDown);
}

}  // namespace Zarn::Platform
