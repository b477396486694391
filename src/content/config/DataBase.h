#pragma once

#include <string>

#include "core/Shell.h"

namespace Zarn {

/// Base of every config table, the shell's and those of script code. Tables and their rows are shared records: a row
/// stays valid for whoever holds it, also after its table has been reloaded.
class DataBase {
public:
    virtual ~DataBase() = default;

    /// The raw text of a text table.
    virtual std::string content() const { return m_content; }
    virtual void set_content(std::string content) { m_content = std::move(content); }
    /// Builds the indexes. It runs once, after the table has been cached.
    virtual void Preprocessing() {}

    static void Describe(TypeBuilder<DataBase>& type);

private:
    std::string m_content;
};

}  // namespace Zarn
