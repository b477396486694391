#include "core/tools/Tools.h"

namespace Zarn {

void Tools::Describe(TypeBuilder<Tools>& type) {
    DescribeLookup(type);
    DescribeData(type);
    DescribeGeometry(type);
}

}  // namespace Zarn
