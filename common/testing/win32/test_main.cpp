// Entry point of every test program on Windows: the layer starts as a program starts it.
#include <gtest/gtest.h>

#include "common/testing/child_process.h"
#include "common/window/window.h"

int main(int argc, char** argv) {
    if (const std::optional<int> part = common::testing::play_child_part(argc, argv)) return *part;
    ::testing::InitGoogleTest(&argc, argv);
    common::init_layer(argc, argv);
    return RUN_ALL_TESTS();
}
