#pragma once

#include "content/config/Table.h"

// One table per language. Of rows with one id the last counts.

namespace Zarn::MainConfig {

/// The texts of one id. A backslash and an n in the file read as a line break.
struct L_language {
    Text textId;
    Text text1;
    Text text2;
    Text text3;
    Text text4;

    static void Describe(TypeBuilder<L_language>& type);
};

class L_languageList : public Table<L_language> {
public:
    void Preprocessing() override;
    /// Logs a warning for an unknown id.
    Row GetDataById(const std::string& id) const;

    std::string configName;

    static void Describe(TypeBuilder<L_languageList>& type);

private:
    Index<std::string> m_idToDataDic;
};

}  // namespace Zarn::MainConfig
