// Entry point of the test programs that start no toolkit (the file room and the program cores).
#include <gtest/gtest.h>

#include "common/testing/child_process.h"

int main(int argc, char** argv) {
    if (const std::optional<int> part = common::testing::play_child_part(argc, argv)) return *part;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
