#pragma once

#include <span>
#include <string>
#include <variant>

#include "platform/base/maths/Vectors.h"
#include "platform/reflect/Type.h"

namespace Zarn::Platform {

/// `Escape` is the device's back key.
enum class Key { Escape, Return, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End };

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// A finger that is on the screen, or that left it in this frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

/// The mouse or a finger pressed, moved or let go. The mouse also moves while its button is up.
struct PointerInput {
    enum class Kind { Press, Move, Release };
    static constexpr int kMouse = -1;

    Kind kind = Kind::Move;
    Vector2 position;        ///< In pixels from the bottom left of the screen.
    int pointerId = kMouse;  ///< Fingers count from 0.
};

/// The mouse wheel turned by this many notches; y is positive away from the user.
struct WheelInput {
    Vector2 delta;
};

/// A key went down, or repeats. The back key does not repeat.
struct KeyInput {
    Key key = Key::Escape;
};

struct TextInput {
    std::string text;
};

using InputEvent = std::variant<PointerInput, WheelInput, KeyInput, TextInput>;

/// What the player did since the last frame. It stands still within a frame. Main thread only.
class Input {
public:
    /// Queues an event for the next frame. The window calls it, and tests do in the window's place.
    static void Send(InputEvent event);
    /// This frame's events in their order, so that a press and its release within one frame are both seen.
    static std::span<const InputEvent> events();

    // The first finger counts as the mouse in these four. Only button 0 exists.
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    static Touch GetTouch(int index);

    static bool GetKeyDown(Key key);
    /// The text typed in this frame.
    static std::string inputString();

    static void Describe(TypeBuilder<Input>& type);
};

}  // namespace Zarn::Platform
