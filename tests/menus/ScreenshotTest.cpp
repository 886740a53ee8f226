#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ArmouryFixture.hpp"
#include "engine/Material.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Texture.hpp"

namespace {

// Pixels of the capture in screen coordinates: origin bottom-left, y up.
struct Capture {
    engine::Image image;
    const std::uint8_t* At(int x, int y) const { return image.At(x, image.height - 1 - y); }
};

std::filesystem::path ScreenshotFolder() {
    const char* build = std::getenv("DREADKIN_BUILD_DIR");
    std::filesystem::path folder =
        build ? std::filesystem::path(build) / "screenshots" : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    return folder;
}

class ArmouryScreenshotTest : public menus_test::ArmouryFixture {
protected:
    Capture Shoot(const char* file) {
        StepFrames(2);
        Capture capture{engine::CaptureScreen(*runtime)};
        const std::filesystem::path path = ScreenshotFolder() / file;
        EXPECT_TRUE(engine::WritePng(capture.image, path.string())) << path;
        return capture;
    }
};

TEST_F(ArmouryScreenshotTest, Debug) {
    EnterHub([](Dreadkin::GameState& state) { state.AddCash(50000); });
    Shoot("armoury_hub.png");
    Tap(HubPanel().upgradeButton);
    Shoot("armoury_upgrade.png");
    Tap(Upgrade().returnButton);
    Tap(HubPanel().equipmentButton);
    Shoot("armoury_equipment.png");
    Tap(Equipment().returnButton);
    HubPanel().Hide();
    Avatars().Show();
    Shoot("armoury_characters.png");
}

}  // namespace
