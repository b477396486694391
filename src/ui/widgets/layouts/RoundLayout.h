#pragma once

#include "core/Shell.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Spreads its active children on an arc above it, like a hand of cards.
class RoundLayout : public Component {
public:
    float angle = 30;          ///< Degrees between neighbours.
    float radius = 1;          ///< Canvas units.
    bool isRotaChild = false;  ///< The children keep the tilt of their place.

    /// Lays out if the count, the angle or the radius has changed. Call it to have a change applied at once.
    void OnFrame() override;

    static void Describe(TypeBuilder<RoundLayout>& type);

protected:
    void OnCreate() override;

private:
    void LayOut();

    int m_childCount = 0;
    float m_curAngle = 0;
    float m_curRadius = 0;
};

}  // namespace Zarn
