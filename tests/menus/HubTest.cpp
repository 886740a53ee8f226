#include <gtest/gtest.h>

#include "ArmouryFixture.hpp"
#include "engine/Time.hpp"

namespace {

using menus_test::ArmouryFixture;

class HubTest : public ArmouryFixture {};

TEST_F(HubTest, DebugModel) {
    EnterHub();
    engine::Object* model = HubPanel().avatar3DFrame->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->activeInHierarchy());
    for (auto& l : LogLines())
        std::cout << l << "\n";
}

}  // namespace
