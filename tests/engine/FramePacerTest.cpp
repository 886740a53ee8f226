#include <gtest/gtest.h>

#include "engine/Window.hpp"

namespace {

// Wall-clock times of frames against a step of 1/60 s, and the steps each frame runs.
TEST(FramePacer, StepsAtMostOnceMoreThanOnceAFrameAndDropsTheRest) {
    constexpr double kStep = 1.0 / 60.0;
    struct Frame {
        double at;
        int steps;
        double wait;
    } frames[] = {
        {10.0, 1, kStep},                      // the first frame starts the clock
        {10.0 + 0.5 * kStep, 0, 0.5 * kStep},  // too early: nothing is due yet
        {10.0 + kStep, 1, kStep},
        {10.0 + 2.5 * kStep, 1, 0.5 * kStep},     // half a step is owed
        {10.0 + 4.0 * kStep, 2, kStep},           // the owed half and this one's: one step of catch-up
        {10.0 + 14.25 * kStep, 2, 0.75 * kStep},  // a stall of ten steps: two now, the rest dropped
        {10.0 + 15.0 * kStep, 1, kStep},
        {9.0, 0, kStep},  // a clock that goes back owes nothing
    };
    engine::FramePacer pacer(kStep);
    for (const Frame& f : frames) {
        EXPECT_EQ(pacer.StepsDue(f.at), f.steps) << "at " << f.at;
        EXPECT_NEAR(pacer.Wait(f.at), f.wait, 1e-9) << "at " << f.at;
    }
}

}  // namespace
