#include <gmock/gmock.h>

#include "core/startup/AllTypes.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    Zarn::RegisterAllTypes();
    return RUN_ALL_TESTS();
}
