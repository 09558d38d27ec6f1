// Entry point of every test program on Windows: the layer starts as a program starts it.
#include <gtest/gtest.h>

#include "common/window/window.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    common::init_layer(argc, argv);
    return RUN_ALL_TESTS();
}
