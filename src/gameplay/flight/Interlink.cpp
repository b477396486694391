/*
 * Lays a beam from one point to another and lets its emitters grow along it. Play places the
 * markers, from which the line and emitters take their position, angle and length, and then starts
 * the Anim routine, joined on the last link by BodyHideEnd. Both routines and OnDisabled share
 * m_call, and whichever comes first uses it up.
 */
#include "gameplay/flight/Interlink.h"

#include <limits>

#include "core/Required.h"
#include "core/tools/Tools.h"
#include "gameplay/CallAndClear.h"
#include "platform/base/maths/Maths.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {
namespace {

void Show(const Ref<SceneObject>& effect, bool isShown) {
    if (effect) effect->SetActive(isShown);
}

}  // namespace

void Interlink::Play(Vector3 start, Vector3 end, bool isLastTime, Action call) {
    Required(m_startPoint, *this, "the start marker m_startPoint");
    Required(m_endPoint, *this, "the end marker m_endPoint");
    // Drops the callback of an earlier play without running it.
    m_call = std::move(call);
    node()->set_position(start);
    Show(m_bodyEffect, true);
    Show(m_bodyHideEffect, false);
    m_startPoint->set_localPosition({});
    // The node now stands at the start, so the end marker is placed relative to it.
    m_endPoint->set_localPosition(end - start);
    SetLine();
    SetBoxProgress(0);

    // An earlier play's routines must go before new ones start, or they would run this play's
    // callback too soon.
    StopAllRoutines();
    StartRoutine(Anim());
    if (!isLastTime) return;
    Show(m_bodyEffect, false);
    Show(m_bodyHideEffect, true);
    if (m_bodyHideEffect) StartRoutine(BodyHideEnd());
}

// Stopping the routines first means neither can resume once the callback has been given out.
void Interlink::OnDisabled() {
    StopAllRoutines();
    CallAndClear(m_call);
}

Vector3 Interlink::Span() const {
    return m_endPoint->localPosition() - m_startPoint->localPosition();
}

void Interlink::LayAlongBeam(Node& part) const {
    part.set_localPosition(m_startPoint->localPosition());
    part.set_localEulerAngles({0, 0, Tools::Angle360(Vector3::right(), Span())});
}

void Interlink::SetLine() const {
    if (!m_line) return;
    LayAlongBeam(*m_line);
    m_line->set_localScale({Span().magnitude(), m_line->localScale().y, m_line->localScale().z});
}

void Interlink::SetBoxProgress(float p) const {
    for (const Ref<ParticleSystem>& emitter : m_boxEffects) {
        LayAlongBeam(*emitter->node());
        // The emitter's box is centred on its position, so moving it by half its length keeps one
        // edge on the start marker. With a span of 4 and p at 0.5 the box is 2 long, centred at 1,
        // and covers 0 to 2.
        emitter->shapeScale.x = Maths::Clamp01(p) * Span().magnitude();
        emitter->shapePosition.x = emitter->shapeScale.x / 2;
    }
}

Routine Interlink::Anim() {
    co_await WaitSeconds{delay};
    // An interval of 0 skips the loop and so the division. The last step may carry grown past
    // interval; SetBoxProgress clamps the ratio to 1.
    for (float grown = 0; grown < interval;) {
        co_await WaitPhysicsStep{};
        grown += Time::fixedDeltaTime();
        SetBoxProgress(grown / interval);
    }
    CallAndClear(m_call);
}

Routine Interlink::BodyHideEnd() {
    const float scale = Time::timeScale();
    co_await WaitSeconds{scale > 0 ? bodyHideInterval / scale : std::numeric_limits<float>::infinity()};
    Show(m_bodyHideEffect, false);
    CallAndClear(m_call);
}

void Interlink::Describe(TypeBuilder<Interlink>& type) {
    using T = Interlink;
    type.Base<Component>()
        .Field("m_bodyEffect", &T::m_bodyEffect)
        .Field("m_bodyHideEffect", &T::m_bodyHideEffect)
        .Field("m_startPoint", &T::m_startPoint)
        .Field("m_endPoint", &T::m_endPoint)
        .Field("m_line", &T::m_line)
        .Field("m_boxEffects", &T::m_boxEffects)
        .Field("delay", &T::delay)
        .Field("interval", &T::interval)
        .Field("bodyHideInterval", &T::bodyHideInterval)
        .Method("Play", &T::Play);
}

}  // namespace Zarn
