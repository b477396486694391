#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Object.h"

namespace Zarn::Platform {

/// A file as it is: what every asset of no other kind loads as.
class TextAsset : public Object {
public:
    explicit TextAsset(std::string bytes) : m_bytes(std::move(bytes)) {}

    const std::string& bytes() const { return m_bytes; }
    /// The bytes without a byte-order mark.
    std::string_view text() const;

    static void Describe(TypeBuilder<TextAsset>& type);

private:
    std::string m_bytes;
};

}  // namespace Zarn::Platform
