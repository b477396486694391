/*
 * Turns gestures into single input events, each followed by one frame, so a click takes two frames
 * and a drag two more than its steps.
 */
#include "support/Hand.h"

#include "platform/base/maths/Maths.h"

namespace Zarn::Testing {

using Kind = PointerInput::Kind;

void Hand::Press(Vector2 point) {
    m_position = point;
    Send(PointerInput{Kind::Press, m_position, m_pointerId});
}

void Hand::MoveTo(Vector2 point, int steps) {
    // Kept apart because `m_position` changes in the loop. From 0 to 100 in 4 steps the pointer
    // visits 25, 50, 75 and 100; with no steps it stays where it was.
    const Vector2 start = m_position;
    for (int step = 1; step <= steps; ++step) {
        m_position = Maths::Lerp(start, point, static_cast<float>(step) / static_cast<float>(steps));
        Send(PointerInput{Kind::Move, m_position, m_pointerId});
    }
}

void Hand::Release() {
    Send(PointerInput{Kind::Release, m_position, m_pointerId});
}

void Hand::Click(Vector2 point) {
    Press(point);
    Release();
}

void Hand::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    MoveTo(to, steps);
    Release();
}

void Hand::Type(std::string text) {
    Send(TextInput{std::move(text)});
}

void Hand::Hit(Key key) {
    Send(KeyInput{key});
}

void Hand::Send(InputEvent event) {
    Input::Send(std::move(event));
    m_engine.Frame();
}

}  // namespace Zarn::Testing
