#pragma once

#include <vector>

#include "core/Shell.h"
#include "platform/render/world/ParticleSystem.h"
#include "platform/scene/Node.h"

namespace Zarn {

/// A beam between two points: a line stretched between two markers, and emitters that grow along it. In its template
/// the markers, the line and the emitters share one parent, and the line is one unit long. Main thread only.
class Interlink : public Component {
public:
    float delay = 0;                ///< Seconds of game time before the growth.
    float interval = 0.2f;          ///< How long the growth takes.
    float bodyHideInterval = 0.2f;  ///< Real seconds for which the last link shows the hide effect.

    /// `call` runs when the growth or the hide effect ends, or the component is disabled, whichever is first; never
    /// when another play comes before that.
    void Play(Vector3 start, Vector3 end, bool isLastTime, Action call);

    static void Describe(TypeBuilder<Interlink>& type);

private:
    void OnDisabled() override;

    Vector3 Span() const;
    void LayAlongBeam(Node& part) const;
    void SetLine() const;
    void SetBoxProgress(float p) const;
    Routine Anim();
    Routine BodyHideEnd();

    Ref<SceneObject> m_bodyEffect;
    Ref<SceneObject> m_bodyHideEffect;
    Ref<Node> m_startPoint;
    Ref<Node> m_endPoint;
    Ref<Node> m_line;
    std::vector<Ref<ParticleSystem>> m_boxEffects;
    Action m_call;
};

}  // namespace Zarn
