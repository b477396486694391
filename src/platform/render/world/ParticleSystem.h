#pragma once

#include "platform/assets/Sprite.h"
#include "platform/render/world/Renderer.h"

namespace Zarn::Platform {

/// Emits sprites from a box and moves them, on game time, in the space of its node. Main thread only.
class ParticleSystem : public Renderer {
public:
    static constexpr int kMostParticles = 100'000;

    Ref<Sprite> sprite;  ///< None gives plain squares.
    bool playOnEnable = true;
    bool loop = true;
    float duration = 1;  ///< How long it emits, unless it loops.
    float rate = 10;     ///< Particles per second.
    int burst = 0;       ///< Particles at the start.
    int maxParticles = 1000;

    Vector3 shapePosition;  ///< The centre of the box.
    Vector3 shapeScale;     ///< Its size.

    float startLifetime = 1;
    Vector3 velocity;
    float spread = 0;  ///< The largest speed that is added in a random direction.
    Vector3 gravity;
    float startSize = 0.1f;
    float endSize = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    /// Goes on where it was paused, or starts over if it had stopped.
    void Play();
    void Pause() { m_isPaused = true; }
    /// Emits no more; the particles live out their time.
    void Stop() { m_isEmitting = false; }
    void Clear();
    /// Advances by hand, and leaves it paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return !m_isPaused && (m_isEmitting || !m_particles.empty()); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }

    static void Describe(TypeBuilder<ParticleSystem>& type);

private:
    struct Particle {
        Vector3 origin;
        Vector3 velocity;
        float age;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void Build(Geometry& geometry) override;

    void StartOver();
    void Advance(float seconds);
    void EmitBetween(double from, double until);
    /// False when there is no room for it.
    bool Emit(double age);

    std::vector<Particle> m_particles;
    double m_time = 0;
    bool m_isEmitting = false;
    bool m_isPaused = false;
};

}  // namespace Zarn::Platform
