/*
 * Registers the game on a fresh runtime, then checks the order of its scenes, a quiet start from
 * the first one, and an object that outlives a scene change.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameRegistration.hpp"
#include "RuntimeFixture.hpp"
#include "engine/Object.hpp"
#include "engine/Scenes.hpp"

namespace {

using GameRegistrationTest = test_support::RuntimeFixture;

TEST_F(GameRegistrationTest, TheGameStartsFromTheStartupScene) {
    dreadkin_app::RegisterGame(*runtime);
    EXPECT_EQ(dreadkin_app::FirstSceneName(), "Startup");
    EXPECT_EQ(runtime->scenes().IndexOf("Startup"), 0) << "the first in the build order";
    // Asserted first, since the next line dereferences the index.
    ASSERT_TRUE(runtime->scenes().IndexOf("1"));
    EXPECT_EQ(*runtime->scenes().IndexOf("1"), runtime->scenes().count() - 1) << "the last";

    // Drops what registration logged, so the loop below judges just the lines from loading the
    // first scene and stepping it once.
    runtime->log().ClearCaptured();
    runtime->LoadSceneNow(dreadkin_app::FirstSceneName());
    runtime->Step(1.0f / 60.0f);
    EXPECT_NE(engine::Object::Find("AdLayer"), nullptr);
    for (const auto& line : LogLines())
        EXPECT_EQ(line.find("scenes/"), std::string::npos) << line;

    engine::Scenes::Load("1");
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(engine::Scenes::ActiveName(), "1");
    EXPECT_NE(engine::Object::Find("AdLayer"), nullptr) << "the ad layer survives scene changes";
}

}  // namespace
