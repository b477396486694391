/*
 * Wraps decoded samples, whose ownership it shares, as an engine object.
 */
#pragma once

#include <memory>

#include "platform/scene/Object.h"

namespace Zarn::Platform {

class Samples;

/// A sound, decoded whole.
class AudioClip : public Object {
public:
    // `samples` must not be null, as `samples()` and `length()` dereference it unchecked.
    explicit AudioClip(std::shared_ptr<const Samples> samples) : m_samples(std::move(samples)) {}

    const Samples& samples() const { return *m_samples; }
    /// In seconds.
    float length() const;

    static void Describe(TypeBuilder<AudioClip>& type);

private:
    std::shared_ptr<const Samples> m_samples;
};

}  // namespace Zarn::Platform
