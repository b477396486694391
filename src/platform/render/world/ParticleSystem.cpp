/*
 * Stores each particle's origin, first velocity and age, and works out its place only when Build
 * draws it, so the size of the steps does not bend its path. OnFrame and Simulate both go through
 * Advance, which ages and removes particles, emits those born during the step and marks the
 * geometry changed. Emitting and pausing are separate flags, so a stopped system plays on until
 * its last particle is gone.
 */
#include "platform/render/world/ParticleSystem.h"

#include <algorithm>

#include "platform/base/maths/Maths.h"
#include "platform/base/maths/Random.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/loop/Time.h"

namespace Zarn::Platform {

void ParticleSystem::OnEnabled() {
    Renderer::OnEnabled();
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisabled() {
    Stop();
    Clear();
    // A pause left over would make the next Play resume instead of starting over.
    m_isPaused = false;
    Renderer::OnDisabled();
}

void ParticleSystem::OnFrame() {
    if (isPlaying()) Advance(Time::deltaTime());
}

void ParticleSystem::Play() {
    // The exchange lifts the pause in any case; the clock restarts only if there was none and
    // nothing is being emitted.
    if (!std::exchange(m_isPaused, false) && !m_isEmitting) StartOver();
}

void ParticleSystem::Clear() {
    m_particles.clear();
    MarkChanged();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    if (withChildren) {
        for (const auto& system : sceneObject()->GetComponentsInChildren<ParticleSystem>()) {
            // The children are told not to pass the call on, as this loop already goes through
            // them.
            if (system != this) system->Simulate(seconds, false, restart);
        }
    }
    if (restart) {
        Clear();
        StartOver();
    }
    Advance(seconds);
    Pause();
}

void ParticleSystem::StartOver() {
    m_time = 0;
    m_isEmitting = true;
}

void ParticleSystem::Advance(float seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    for (Particle& particle : m_particles) particle.age += seconds;
    std::erase_if(m_particles, [&](const Particle& particle) { return !(particle.age < startLifetime); });

    // New particles come after the ageing above, since Emit already gives them their age at the
    // end of the step.
    const double from = std::exchange(m_time, m_time + seconds);
    if (m_isEmitting) EmitBetween(from, loop ? m_time : std::min<double>(m_time, duration));
    if (!loop && m_time >= duration) Stop();
    MarkChanged();
}

void ParticleSystem::EmitBetween(double from, double until) {
    // The burst belongs to time 0, so only the first step after StartOver emits it, already aged
    // by that step, and not at all if it would be dead by now.
    for (int count = 0; from == 0 && m_time < startLifetime && count < burst && Emit(m_time);) ++count;
    if (!(rate > 0)) return;

    // Particle n is born at n / rate. Those that would be dead by now are skipped, so a long step costs no more.
    const double last = std::floor(until * rate);
    // The one at `from` belonged to the step before, hence + 1. With a rate of 10, a step from
    // 0.25 to 0.5 emits 3, 4 and 5, aged 0.2, 0.1 and 0.
    double number = std::floor(std::max(from, m_time - startLifetime) * rate) + 1;
    while (number <= last && Emit(m_time - number / rate)) ++number;
}

bool ParticleSystem::Emit(double age) {
    // Particles that find no room are dropped, not put off until later.
    if (particleCount() >= std::min(maxParticles, kMostParticles)) return false;
    const auto across = [] { return Random::Range(-0.5f, 0.5f); };
    m_particles.push_back({shapePosition + Vector3::Scale(shapeScale, {across(), across(), across()}),
                           velocity + Random::insideUnitSphere() * spread, static_cast<float>(age)});
    return true;
}

void ParticleSystem::Build(Geometry& geometry) {
    const Rect uv = sprite ? sprite->uvRect() : Rect();
    for (const Particle& particle : m_particles) {
        const float share = particle.age / startLifetime;
        const float size = Maths::Lerp(startSize, endSize, share);
        // This is origin + v * t + g * t² / 2: from rest, a gravity of -10 gives -20 after 2
        // seconds.
        const Vector3 at = particle.origin + (particle.velocity + gravity * (particle.age / 2)) * particle.age;
        AppendQuad(geometry.vertices, {at.x - size / 2, at.y - size / 2, size, size}, uv,
                   Color32::From(Maths::Lerp(startColor, endColor, share)));
    }
    geometry.EndRun(sprite ? sprite->texture : nullptr);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    using T = ParticleSystem;
    type.Base<Renderer>()
        .Field("sprite", &T::sprite)
        .Field("playOnEnable", &T::playOnEnable)
        .Field("loop", &T::loop)
        .Field("duration", &T::duration)
        .Field("rate", &T::rate)
        .Field("burst", &T::burst)
        .Field("maxParticles", &T::maxParticles)
        .Field("shapePosition", &T::shapePosition)
        .Field("shapeScale", &T::shapeScale)
        .Field("startLifetime", &T::startLifetime)
        .Field("velocity", &T::velocity)
        .Field("spread", &T::spread)
        .Field("gravity", &T::gravity)
        .Field("startSize", &T::startSize)
        .Field("endSize", &T::endSize)
        .Field("startColor", &T::startColor)
        .Field("endColor", &T::endColor)
        .Property("isPlaying", &T::isPlaying)
        .Property("particleCount", &T::particleCount)
        .Method("Play", &T::Play)
        .Method("Pause", &T::Pause)
        .Method("Stop", &T::Stop)
        .Method("Clear", &T::Clear);
    // These repeat the defaults in the declaration and have to change with them.
    type.Method("Simulate", &T::Simulate).Defaults(true, true);
}

}  // namespace Zarn::Platform
