#pragma once

#include <string>
#include <unordered_map>

#include "content/config/DataBase.h"

// The two tables whose text is pairs of "key":"value". All white space is dropped from it, also inside the values. A
// bad or repeated key ends the reading with an error; the pairs before it stay.

namespace Zarn::MainConfig {

class ErrorCode : public DataBase {
public:
    void Preprocessing() override;
    /// "ErrorCode:" and the id when the table has no text for it.
    std::string GetErrorByID(int ID) const;

    static void Describe(TypeBuilder<ErrorCode>& type);

private:
    std::unordered_map<int, std::string> m_pDicSelector;
};

class ContentText : public DataBase {
public:
    void Preprocessing() override;
    /// Letter case does not matter. The key itself when the table has no text for it.
    std::string GetContentByKey(const std::string& key) const;

    static void Describe(TypeBuilder<ContentText>& type);

private:
    std::unordered_map<std::string, std::string> m_pDicSelector;
};

}  // namespace Zarn::MainConfig
