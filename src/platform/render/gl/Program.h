#pragma once

#include <string>
#include <vector>

#include "platform/render/Batch.h"
#include "platform/render/Shader.h"

namespace Zarn::Platform {

/// A shader, compiled for the graphics context. It ends with the context.
class Program {
public:
    /// Raises `InvalidOperationError` with the compiler's report.
    explicit Program(const Shader& shader);

    /// Sets up the next draw call, whose texture is bound.
    void Use(const Batch& batch, const Matrix4x4& toClip, bool isTexturePremultiplied) const;

private:
    struct Property {
        std::string name;
        int location;
        bool isFloat;
    };

    void FindProperties();

    unsigned m_name;
    Shader::Blend m_blend;
    int m_toClip = 0;
    int m_tint = 0;
    int m_clip = 0;
    int m_cutoff = 0;
    int m_isPremultiplied = 0;
    std::vector<Property> m_properties;
};

}  // namespace Zarn::Platform
