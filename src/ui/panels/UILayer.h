#pragma once

namespace Zarn {

/// Where a panel lies, from the back to the front. From `Center1` on, the value is the layer's own sorting order.
enum class UILayer {
    MinLow = 0,
    LowLow = 1,
    Low = 2,
    Center = 3,
    Center1 = 6,
    Center2 = 9,
    High = 12,
    HighHigh = 20,
    MaxHight = 30,
    Sublime1 = 100,
    Sublime2 = 200,
    Sublime3 = 300,
    SublimeMax = 1000,
};

}  // namespace Zarn
