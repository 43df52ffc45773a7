/*
 * Checks the two test helpers: AllocationGuard counts the heap allocations made on this thread
 * while it lives, and PositionBuilder chains setters into a host position, where none() gives no
 * position and unset fields stay empty.
 */
#include <gtest/gtest.h>

#include "support/AllocationGuard.h"
#include "support/FakePlayHead.h"

#include <memory>
#include <vector>

using namespace trelvo::test;

TEST (AllocationGuard, CountsAllocationsOnThisThread)
{
    std::vector<int> reserved;
    // The capacity is reserved before the guard exists, so the push_back below fills memory
    // already held and must count zero.
    reserved.reserve (64);

    AllocationGuard guard;
    reserved.push_back (1);
    EXPECT_EQ (guard.allocations(), 0);

    auto p = std::make_unique<int> (3);
    EXPECT_EQ (*p, 3);
    EXPECT_EQ (guard.allocations(), 1);
}

TEST (PositionBuilder, BuildsHostPositions)
{
    const auto p = PositionBuilder().tempo (120.0).ppq (1.5).playing().looping (0.0, 4.0).build();
    ASSERT_TRUE (p.hasValue());
    EXPECT_EQ (*p->getBpm(), 120.0);
    EXPECT_EQ (*p->getPpqPosition(), 1.5);
    EXPECT_TRUE (p->getIsPlaying());
    EXPECT_TRUE (p->getIsLooping());
    EXPECT_EQ (p->getLoopPoints()->ppqEnd, 4.0);

    EXPECT_FALSE (PositionBuilder::none().hasValue());
    // Only the tempo was set, so the position exists but carries no quarter-note value.
    EXPECT_FALSE (PositionBuilder().tempo (90.0).build()->getPpqPosition().hasValue());
}
