// Entry point of every test program: the layer runs headlessly on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/testing/child_process.h"
#include "common/window/window.h"

int main(int argc, char** argv) {
    if (const std::optional<int> part = common::testing::play_child_part(argc, argv)) return *part;
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    common::init_layer(argc, argv);
    return RUN_ALL_TESTS();
}
