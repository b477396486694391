#pragma once

#include "core/Shell.h"
#include "platform/canvas/graphics/CanvasRawImage.h"

namespace Zarn {

/// Plays a texture that is a grid of frames, from left to right and top to bottom, on game time.
class UIRawImageAnim : public CanvasRawImage {
public:
    int m_rowCount = 2;  ///< This and the next count as at least 1.
    int m_colCount = 2;
    float m_delay = 0.3f;     ///< Seconds before the first step, and after each pass.
    float m_interval = 0.1f;  ///< Seconds between two frames.
    bool m_loop = true;       ///< Otherwise it stops on the last frame.

    void OnUpdate(float deltaTime);
    void RefreshView();
    void ResetAnim();
    /// The size of one frame.
    void SetNativeSize() override;

    static void Describe(TypeBuilder<UIRawImageAnim>& type);

protected:
    void OnEnabled() override;

private:
    void OnFrame() override;

    std::int64_t Rows() const { return std::max(1, m_rowCount); }
    std::int64_t Columns() const { return std::max(1, m_colCount); }

    std::int64_t m_index = 0;
    float m_intervalSum = 0;
    float m_delaySum = 0;
    Vector2 m_frameSize;  ///< In texture coordinates.
    bool m_isRunning = false;
};

}  // namespace Zarn
