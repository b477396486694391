/*
 * Animates a raw image by moving its uv rectangle over a grid of frames. OnFrame passes the game
 * time to OnUpdate, which advances m_index once both the delay and the interval have run out, and
 * RefreshView turns that index into a cell.
 */
#include "ui/widgets/images/UIRawImageAnim.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {

void UIRawImageAnim::OnEnabled() {
    CanvasRawImage::OnEnabled();
    m_intervalSum = 0;
    m_isRunning = true;
    ResetAnim();
}

void UIRawImageAnim::OnFrame() {
    OnUpdate(Time::deltaTime());
}

void UIRawImageAnim::OnUpdate(float deltaTime) {
    if (!texture() || !m_isRunning) return;
    m_delaySum += deltaTime;
    // The sum keeps growing past the delay, so this holds playback back only until the last frame
    // zeroes it.
    if (m_delaySum < m_delay) return;
    m_intervalSum += deltaTime;
    if (m_intervalSum < m_interval) return;

    const std::int64_t frames = Rows() * Columns();
    m_index = (m_index + 1) % frames;
    // Time beyond the interval is dropped: a long frame still advances by one step.
    m_intervalSum = 0;
    // In a 2 by 2 grid this is index 3, which therefore stays for the delay plus an interval
    // before index 0 returns.
    if (m_index == frames - 1) {
        m_delaySum = 0;
        m_isRunning = m_loop;
    }
    RefreshView();
}

void UIRawImageAnim::RefreshView() {
    const auto columns = static_cast<float>(Columns());
    if (texture()) m_frameSize = {1 / columns, 1 / static_cast<float>(Rows())};
    const std::int64_t row = m_index / Columns();
    // Texture v grows upwards while rows count downwards. In a 2 by 2 grid, index 1 starts at
    // (0.5, 0.5) and index 2 at (0, 0).
    set_uvRect({static_cast<float>(m_index % Columns()) / columns, 1 - m_frameSize.y * static_cast<float>(row + 1),
                m_frameSize.x, m_frameSize.y});
}

void UIRawImageAnim::ResetAnim() {
    m_index = 0;
    RefreshView();
}

void UIRawImageAnim::SetNativeSize() {
    if (!texture()) return;
    rectNode()->set_sizeDelta({static_cast<float>(texture()->width()) / static_cast<float>(Columns()),
                               static_cast<float>(texture()->height()) / static_cast<float>(Rows())});
}

void UIRawImageAnim::Describe(TypeBuilder<UIRawImageAnim>& type) {
    using T = UIRawImageAnim;
    type.Base<CanvasRawImage>()
        .Field("m_rowCount", &T::m_rowCount)
        .Field("m_colCount", &T::m_colCount)
        .Field("m_delay", &T::m_delay)
        .Field("m_interval", &T::m_interval)
        .Field("m_loop", &T::m_loop)
        .Method("OnUpdate", &T::OnUpdate)
        .Method("RefreshView", &T::RefreshView)
        .Method("ResetAnim", &T::ResetAnim);
}

}  // namespace Zarn
