/*
 * Sets a dummy audio driver and registers the types before the tests run.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "startup/AllTypes.h"

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::InitGoogleMock(&argc, argv);
    Zarn::RegisterAllTypes();
    return RUN_ALL_TESTS();
}
