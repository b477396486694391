#pragma once

#include <string>

#include "platform/device/display/Input.h"
#include "support/SteppedEngine.h"

namespace Zarn::Testing {

/// The player's hand: each call sends input and steps the frames in which it arrives.
class Hand {
public:
    /// The mouse, or a finger from 0 on.
    explicit Hand(SteppedEngine& engine, int pointerId = PointerInput::kMouse)
        : m_engine(engine), m_pointerId(pointerId) {}

    void Press(Vector2 point);
    /// In a straight line, one step per frame.
    void MoveTo(Vector2 point, int steps = 1);
    void Release();
    void Click(Vector2 point);
    void Drag(Vector2 from, Vector2 to, int steps = 10);
    void Type(std::string text);
    void Hit(Key key);

private:
    void Send(InputEvent event);

    SteppedEngine& m_engine;
    int m_pointerId;
    Vector2 m_position;
};

}  // namespace Zarn::Testing
