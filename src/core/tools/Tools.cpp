/*
 * Describes Tools by passing one type builder through the describing function of each group.
 */
#include "core/tools/Tools.h"

namespace Zarn {

void Tools::Describe(TypeBuilder<Tools>& type) {
    DescribeLookup(type);
    DescribeUI(type);
    DescribeAnimation(type);
    DescribeData(type);
    DescribeTexts(type);
    DescribeGeometry(type);
    DescribeScript(type);
}

}  // namespace Zarn
