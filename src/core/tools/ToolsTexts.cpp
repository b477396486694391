/*
 * Fetches texts by id or key and fills in their arguments with FormatValues. CLText keeps two
 * failures apart: an unknown id gives an empty optional, while a row without text raises an
 * ArgumentNullError that names the id.
 */
#include "content/config/ConfigMgr.h"
#include "core/tools/Tools.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

std::optional<std::string> Tools::CLText(const std::string& textId, const Values& objs) {
    const auto row = ConfigMgr::L_language()->GetDataById(textId);
    if (!row) return std::nullopt;
    if (!row->text1) throw ArgumentNullError("The row " + textId + " of the language table has no text.");
    return FormatValues(*row->text1, objs);
}

std::string Tools::CText(const std::string& key, const Values& objs) {
    return FormatValues(ConfigMgr::Inst().contentText()->GetContentByKey(key), objs);
}

void Tools::DescribeTexts(TypeBuilder<Tools>& type) {
    type.StaticMethod("CLText", &CLText).Variadic();
    type.StaticMethod("CText", &CText).Variadic();
}

}  // namespace Zarn
