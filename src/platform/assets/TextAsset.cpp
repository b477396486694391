#include "platform/assets/TextAsset.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

std::string_view TextAsset::text() const {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    return std::string_view(m_bytes).substr(m_bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
}

void TextAsset::Describe(TypeBuilder<TextAsset>& type) {
    type.Base<Object>().Property("text", &TextAsset::text).Property("bytes", &TextAsset::bytes);
}

}  // namespace Zarn::Platform
