/*
 * Checks that the random generator gives a fixed sequence for seed 1 and begins it again when
 * reseeded, and that sleeping blocks the caller for at least the time asked.
 */
#include "platform/Runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

TEST(Runtime, RandFollowsTheClassicGeneratorFromItsSeed)
{
    platform::srand(1);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i)
        drawn.push_back(platform::rand());
    // The first value can be worked out by hand: 1 * 214013 + 2531011 = 2745024, and shifted right
    // by 16 bits that is 41.
    EXPECT_EQ(drawn, (std::vector<int>{41, 18467, 6334, 26500, 19169}));

    platform::srand(1);
    EXPECT_EQ(platform::rand(), 41) << "srand restarts the sequence";
}

TEST(Runtime, SleepBlocksForAtLeastTheGivenTime)
{
    const auto start = std::chrono::steady_clock::now();
    platform::Sleep(60);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
}
