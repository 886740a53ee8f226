#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "EffectPictures.hpp"
#include "WeaponArenaFixture.hpp"
#include "battle/TPSSimpleCameraScript.hpp"
#include "core/Weapon.hpp"
#include "engine/Material.hpp"
#include "engine/Mesh.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/Texture.hpp"

namespace {

// Most textured tiles that a flash or a spark changes keep a third of their texture, as for the blasts.
constexpr double kMostTiles = 0.9;

// The screen with and without `effect`, kept as `file`: the share of the textured tiles it changes in which
// the picture still follows the texture behind with a third of its contrast. The tiles are the blasts' 16
// pixels on the larger screen and as much of the view, 8, on the smaller.
double TextureShowsThrough(engine::Runtime& runtime, const std::vector<engine::Object*>& effect,
                           const std::string& file, int width, int height) {
    const auto p = test_support::DrawnWithAndWithout(runtime, effect, file, width, height);
    return test_support::ShareOfTilesShowingThrough(p.shown, p.bare, p.covered, 16 * width / 960, 1.0 / 3.0);
}

struct Gun {
    const char* name;
    const char* burst;  // what the shot adds at the muzzle besides its flash, when anything
    const char* spark;  // what it shows where it hits, when anything
};

// The arena with one gun in hand and the player 4.25 short of the middle wall, on which a board of fine
// noise gives every tile of the view behind a flash or a spark texture to keep; the effects are drawn with
// and without their renderers.
class ShotFlashPictureTest : public test_support::WeaponArenaFixture,
                             public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void EnterFacingTheBoardWith(const char* gun) {
        runtime->SetScreenSize(GetParam().first, GetParam().second);
        EnterWith(gun);
        ThePlayer().GetTransform()->SetPosition({0, kStanding, -5});
        board = NoiseBoard();
        // The reticle lies over every hit, in both pictures: its stripes over an opaque spark would pass for
        // the texture kept.
        if (auto* tps = dynamic_cast<TPSSimpleCameraScript*>(&Camera())) tps->reticle = nullptr;
        // Past the day's banner, which slides away 4.5 s after the HUD comes.
        const float entered = Now();
        for (int i = 0; i < 600 && Now() < entered + 5.0f; ++i)
            StepFrames(1);
    }
    std::vector<engine::Object*> Live(const char* name) const {
        std::vector<engine::Object*> found;
        if (!name) return found;
        for (engine::Object* o : runtime->objects())
            if (o->name() == name && !o->destroyRequested() && o->activeInHierarchy()) found.push_back(o);
        return found;
    }
    static bool Shown(const std::vector<engine::Object*>& effect) {
        for (engine::Object* o : effect)
            for (engine::Renderer* r : o->GetComponentsInChildren<engine::Renderer>())
                if (r->enabled()) return true;
        return false;
    }
    // `effect` now, measured over the board and kept as "<what>_<name>_<size>_<moment>.png", and in front
    // of the arena's own wall as "look_" that.
    void ExpectSeenThrough(const std::vector<engine::Object*>& effect, const char* what, const char* name,
                           int moment) {
        const auto [width, height] = GetParam();
        std::string file = fmt::format("{}_{}_{}x{}_{}.png", what, name, width, height, moment);
        std::replace(file.begin(), file.end(), ' ', '_');
        const double kept = TextureShowsThrough(*runtime, effect, file, width, height);
        EXPECT_GE(kept, kMostTiles) << file;
        engine::Renderer* boardLook = board->GetComponent<engine::Renderer>();
        boardLook->SetEnabled(false);
        test_support::CaptureAndKeep(*runtime, "look_" + file, width, height);
        boardLook->SetEnabled(true);
    }

    // The player holds fire at the board: a frame after the flash first shows, and 5 and 10 frames later,
    // its flash (with what the shot adds at the muzzle) and the sparks where the shots hit.
    void ExpectSeenThroughWhileFiring(const Gun& gun) {
        EnterFacingTheBoardWith(gun.name);
        Dreadkin::Weapon* weapon = Loadout(gun.name);
        ASSERT_NE(weapon, nullptr) << gun.name;
        engine::Object* flash = weapon->MuzzleFlash();
        ASSERT_NE(flash, nullptr) << gun.name;
        HoldFire(true);
        for (int i = 0; i < 120 && !Shown({flash}); ++i)
            StepFrames(1);
        ASSERT_TRUE(Shown({flash})) << gun.name << " flashes while firing";
        int flashes = 0, sparks = 0;
        for (int moment = 0; moment < 3; ++moment) {
            StepFrames(moment == 0 ? 1 : 5);
            std::vector<engine::Object*> muzzle = Live(gun.burst);
            muzzle.push_back(flash);
            if (Shown(muzzle)) {
                ++flashes;
                ExpectSeenThrough(muzzle, "muzzle_flash", gun.name, moment);
            }
            if (const std::vector<engine::Object*> hits = Live(gun.spark); Shown(hits)) {
                ++sparks;
                ExpectSeenThrough(hits, "hit_spark", gun.name, moment);
            }
        }
        HoldFire(false);
        EXPECT_GT(flashes, 0) << gun.name;
        EXPECT_TRUE(sparks > 0 || !gun.spark) << gun.name << " sparks where it hits";
    }

    engine::Object* board = nullptr;

private:
    // On the middle wall's face, 12 wide and 5 high from the floor, where the shots hit: a picture of dark
    // and light texels at random, 32 a unit.
    engine::Object* NoiseBoard() {
        std::minstd_rand random(7);
        std::vector<engine::Color32> texels(64 * 64);
        for (engine::Color32& t : texels) {
            const std::uint8_t level = random() % 2 ? 210 : 50;
            t = {level, level, level, 255};
        }
        auto picture = std::make_unique<engine::Texture>("Test_Noise", 64, 64);
        picture->SetPixels(std::move(texels));
        auto noise = std::make_unique<engine::Material>("Test_Noise", "iPhone/SolidTexture");
        noise->SetMainTexture(runtime->resources().AddTexture("Test_Noise", std::move(picture)));
        noise->SetFloat("_WorldTile", 2.0f);
        engine::Object* made = Block("Board", 11, {0, kFloor + 2.5f, -0.8f}, {12, 5, 0.1f});
        made->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Primitive("Cube"));
        made->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            runtime->resources().AddMaterial("Test_Noise", std::move(noise)));
        return made;
    }
};

TEST_P(ShotFlashPictureTest, ARiflesFlashAndSparksLetTheBoardShowThrough) {
    ExpectSeenThroughWhileFiring({"M4", nullptr, "Sparks"});
}

TEST_P(ShotFlashPictureTest, TheGatlingsFlashAndSparksLetTheBoardShowThrough) {
    ExpectSeenThroughWhileFiring({"Gatling", nullptr, "Sparks"});
}

TEST_P(ShotFlashPictureTest, AShotgunsFlashAndBurstLetTheBoardShowThrough) {
    ExpectSeenThroughWhileFiring({"Winchester 1200", "ShotgunFire", nullptr});
}

// The laser places a hit spark one unit short of where its beam ends every other frame while it is held,
// each for its life: the sparks piled up at that pace, in front of the board and not in the beam, whose
// look is its own.
TEST_P(ShotFlashPictureTest, TheLasersHitSparksAtTheBeamsPaceLetTheBoardShowThrough) {
    EnterFacingTheBoardWith("Laser");
    const engine::Template* spark = runtime->resources().GetTemplate("LaserHit");
    ASSERT_NE(spark, nullptr);
    const engine::Vec3 at = Ahead(0.7f, 3.15f);
    for (int frame = 0; frame < 30; ++frame) {
        if (frame % 2 == 0) {
            ASSERT_NE(engine::Object::Instantiate(spark, at, engine::Quaternion::Identity), nullptr);
        }
        StepFrames(1);
        if (frame == 9 || frame == 29) ExpectSeenThrough(Live("LaserHit"), "laser_hit", "Laser", frame);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ShotFlashPictureTest,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(480, 320)),
                         [](const auto& info) {
                             return fmt::format("{}x{}", info.param.first, info.param.second);
                         });

}  // namespace
