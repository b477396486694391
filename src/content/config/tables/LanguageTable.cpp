/*
 * Prepares the texts of one language and finds them by textId. Preprocessing rewrites the rows in
 * place before filing them, so every later reader gets real line breaks.
 */
#include "content/config/tables/LanguageTable.h"

#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"

namespace Zarn::MainConfig {

void L_language::Describe(TypeBuilder<L_language>& type) {
    using Row = L_language;
    type.ZARN_COLUMN(textId).ZARN_COLUMN(text1).ZARN_COLUMN(text2);
    type.ZARN_COLUMN(text3).ZARN_COLUMN(text4);
}

void L_languageList::Preprocessing() {
    for (const Row& row : Rows()) {
        // Pointers, so that the assignment changes the row and not a copy.
        for (Text* text : {&row->text1, &row->text2, &row->text3, &row->text4}) {
            // The absent texts are skipped and stay absent. The pattern is two characters, a
            // backslash and an n, and becomes one.
            if (*text && Strings::Contains(**text, "\\n")) *text = Strings::Replace(**text, "\\n", "\n");
        }
        m_idToDataDic.set_Item(row->textId.value_or(""), row);
    }
}

L_languageList::Row L_languageList::GetDataById(const std::string& id) const {
    Row row = Find(m_idToDataDic, id);
    // configName tells which language table lacks the id.
    if (!row) Log::Warning(Format("找不到{0}-textId：{1}", configName, id));
    return row;
}

void L_languageList::Describe(TypeBuilder<L_languageList>& type) {
    DescribeTable(type)
        .Field("configName", &L_languageList::configName)
        .Method("GetDataById", &L_languageList::GetDataById);
}

}  // namespace Zarn::MainConfig
