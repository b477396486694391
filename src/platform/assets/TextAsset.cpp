/*
 * Offers a loaded file to scripts and code as text or as raw bytes, from one stored string.
 */
#include "platform/assets/TextAsset.h"

#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

// A view, not a copy: it must not outlive the asset.
std::string_view TextAsset::text() const {
    return Strings::WithoutByteOrderMark(m_bytes);
}

void TextAsset::Describe(TypeBuilder<TextAsset>& type) {
    type.Base<Object>().Property("text", &TextAsset::text).Property("bytes", &TextAsset::bytes);
}

}  // namespace Zarn::Platform
