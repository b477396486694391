/*
 * Exposes the common base of the config tables to reflection, with `content` readable and
 * writable.
 */
#include "content/config/DataBase.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void DataBase::Describe(TypeBuilder<DataBase>& type) {
    type.Property("content", &DataBase::content, &DataBase::set_content)
        .Method("Preprocessing", &DataBase::Preprocessing);
}

}  // namespace Zarn
