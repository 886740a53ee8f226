#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "HudFixture.hpp"
#include "Screenshots.hpp"
#include "battle/BaseCameraScript.hpp"
#include "core/Constants.hpp"
#include "effects/AlphaAnimationScript.hpp"
#include "engine/Camera.hpp"
#include "engine/Physics.hpp"
#include "engine/Renderer.hpp"
#include "engine/Resources.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Transform.hpp"
#include "gameui/GameDialog.hpp"
#include "hud/GameUITexturePosition.hpp"
#include "hud/PauseMenuUI.hpp"
#include "hud/TutorialScript.hpp"
#include "uikit/UIManager.hpp"
#include "waves/ItemScript.hpp"

namespace {

using engine::Vec3;

using Capture = test_support::ScreenPixels;

// The mask's see-through black keeps this much of what lies under it (its alpha is 0.55).
constexpr float kUnderMask = 0.45f;

class HudScreenshotTest : public hud_test::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        engine::Material* gameui = engine::Resources::GetMaterial("GameUI");
        ASSERT_NE(gameui, nullptr) << "the generated GameUI atlas";
        atlas = gameui->mainTexture();
        ASSERT_NE(atlas, nullptr);
        ASSERT_TRUE(atlas->hasPixels());
    }

    Capture Shoot(const char* name) { return test_support::CaptureAndKeep(*runtime, name); }

    // The screen pixel at (x, y) shows the "GameUI" atlas texel (u, v) (atlas pixels, y down).
    void ExpectTexel(const Capture& capture, int x, int y, int u, int v, const char* what) {
        const engine::Color32 texel = atlas->GetPixel(u, v);
        const std::uint8_t* pixel = capture.At(x, y);
        EXPECT_EQ(texel.a, 255) << what << ": an opaque texel";
        EXPECT_NEAR(pixel[0], texel.r, 3) << what;
        EXPECT_NEAR(pixel[1], texel.g, 3) << what;
        EXPECT_NEAR(pixel[2], texel.b, 3) << what;
    }

    // `dimmed` shows `clear` through the mask at (x, y): what was there, darker, not hidden.
    static void ExpectDimmed(const Capture& dimmed, const Capture& clear, int x, int y, const char* what) {
        EXPECT_GT(clear.Sum(x, y), 60) << what << ": something to dim";
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(dimmed.At(x, y)[c], clear.At(x, y)[c] * kUnderMask, 3.0f)
                << what << ", channel " << c;
    }

    engine::Texture* atlas = nullptr;
};

TEST_F(HudScreenshotTest, TheHudShowsItsSticksHitPointsPauseSignAndWeaponOverTheArena) {
    EnterArenaWithHud();
    StepFrames(240);
    const Capture capture = Shoot("battle_hud.png");

    // The move stick: a light ring around a see-through floor, its knob in the middle (centre (110, 110),
    // the ring's cell drawn one texel per pixel).
    const std::uint8_t* band = capture.At(110 - 88, 110);
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(band[c], 170) << "the ring's band, channel " << c;
    EXPECT_LT(capture.Sum(110 - 60, 110), capture.Sum(110 - 88, 110) - 180)
        << "the floor inside the ring is dark";
    EXPECT_GT(capture.Sum(110 - 60, 110), 0) << "and the battle shows through it";
    EXPECT_GT(capture.Sum(110, 110), 400) << "the knob";

    // The hit points: a red bar (94, 578, 288, 50) right of the portrait's frame that covers its start.
    const std::uint8_t* bar = capture.At(200, 603);
    EXPECT_GT(bar[0], 150);
    EXPECT_LT(bar[1], 90);
    EXPECT_LT(bar[2], 90);
    ExpectTexel(capture, 200, 603, 572 + 106, 25, "hit-point bar");

    // The pause sign on its plate, the button's picture at the middle of its rectangle (408, 520, 160, 166).
    ExpectTexel(capture, 488 - 27, 593, 808 + 12, 264 + 35, "pause plate left of the sign");
    const std::uint8_t* sign = capture.At(480, 603);
    for (int c = 0; c < 3; ++c)
        EXPECT_GT(sign[c], 220) << "the left bar of the pause sign, channel " << c;

    // The first weapon's silhouette (the MP5, cell (0, 512)) in the weapon button (780, 552, 194, 112): its
    // darkest opaque texels show as they are, where the picture is flat around them (so that a pixel's
    // rounding does not count).
    const engine::Rect cell = GameUITexturePosition::WeaponLogoCell(0);
    auto texel = [&](int u, int v) {
        return atlas->GetPixel(static_cast<int>(cell.x) + u, static_cast<int>(cell.y) + v);
    };
    int silhouette = 0, best = 1000, bestU = 0, bestV = 0;
    // The part of the cell on the screen: below its top 24 rows, left of its last 14 columns.
    for (int v = 24; v < 100; ++v)
        for (int u = 0; u < 180; ++u) {
            const engine::Color32 t = texel(u, v);
            if (t.a < 255 || t.r + t.g + t.b > 200) continue;
            ++silhouette;
            bool flat = true;
            for (int dv = -1; dv <= 1; ++dv)
                for (int du = -1; du <= 1; ++du) {
                    const engine::Color32 n = texel(u + du, v + dv);
                    flat = flat && n.a == 255 && std::abs(n.r + n.g + n.b - (t.r + t.g + t.b)) <= 6;
                }
            if (flat && t.r + t.g + t.b < best) best = t.r + t.g + t.b, bestU = u, bestV = v;
        }
    EXPECT_GT(silhouette, 500) << "a dark silhouette fills the picture";
    EXPECT_LT(best, 200) << "a flat dark part";
    ExpectTexel(capture, 780 + bestU, 663 - bestV, static_cast<int>(cell.x) + bestU,
                static_cast<int>(cell.y) + bestV, "weapon silhouette");

    // The battle is seen beneath.
    EXPECT_GT(capture.Sum(480, 200), 0);
}

TEST_F(HudScreenshotTest, ThePausePanelDimsTheBattleItCovers) {
    EnterArena();
    // Nothing moves between the two pictures but the panel.
    if (engine::Object* director = engine::Object::Find("ArenaTrigger")) director->SetActive(false);
    StepUntilReady();
    StepFrames(360);
    const Capture before = Shoot("battle_before_pause.png");
    Tap(Hud().pauseButton);
    StepFrames(2);
    ASSERT_TRUE(Panel(PAUSE).GetVisible());
    const Capture paused = Shoot("battle_paused.png");

    // The panel shows its buttons on steel-blue plates.
    auto& pause = dynamic_cast<PauseMenuUI&>(Panel(PAUSE));
    const engine::Rect resume = pause.resumeButton.GetRect();
    const std::uint8_t* button =
        paused.At(static_cast<int>(resume.x) + 14, static_cast<int>(resume.center().y));
    EXPECT_GT(button[2], button[0] + 10) << "the button's steel-blue plate";
    EXPECT_GT(button[0] + button[1] + button[2], 120) << "not dimmed: the panel lies over the mask";

    // Around it, the battle still shows, dimmed.
    ExpectDimmed(paused, before, 60, 330, "left of the panel");
    ExpectDimmed(paused, before, 900, 330, "right of the panel");
    ExpectDimmed(paused, before, 480, 40, "below the panel");
}

// A zombie of the shipped template stands still on open floor, facing the camera `metres` away; the
// capture with it is compared to the one without.
class ZombieScreenshotTest : public HudScreenshotTest {
protected:
    struct Look {
        int headPixels = 0;   // changed pixels around the head that are the zombie's green skin
        int shirtPixels = 0;  // changed pixels around the chest that are its red-brown shirt
        int height = 0;       // the rows the zombie changes in its middle column
    };

    void EnterOpenArena() {
        EnterArena();
        // No waves: the zombies of this test are placed by hand.
        if (engine::Object* director = engine::Object::Find("ArenaTrigger")) director->SetActive(false);
        StepUntilReady();
        ASSERT_TRUE(Battle().GetEnemies().empty());
        // Turn to the longest clear line of sight from the player, and let the day's title slide by.
        const Vec3 from = ThePlayer().GetTransform()->position();
        float heading = 0, longest = 0;
        for (int k = 0; k < 24; ++k) {
            const float yaw = 15.0f * static_cast<float>(k);
            const Vec3 d{std::sin(yaw * engine::kDeg2Rad), 0, std::cos(yaw * engine::kDeg2Rad)};
            auto hit = engine::Physics::Raycast(from, d, 80.0f, 1 << Dreadkin::PhysicsLayer::WALL);
            const float reach = hit ? hit->distance : 80.0f;
            if (reach > longest) longest = reach, heading = yaw;
        }
        ASSERT_GT(longest, 26.0f) << "open floor for the far zombie";
        Battle().GetCamera()->angelH = heading;
        StepFrames(330);
    }

    Look PlaceZombieAndLook(float metres, const char* file) {
        const engine::Transform& eye = engine::Object::Find("Main Camera")->transform();
        const Capture empty = Shoot("zombie_none.png");
        Vec3 ahead = eye.forward();
        ahead.y = 0;
        ahead = engine::Vector3::Normalize(ahead);
        const Vec3 player = ThePlayer().GetTransform()->position();
        auto floor = engine::Physics::Raycast(player, {0, -1, 0}, 5.0f, 1 << Dreadkin::PhysicsLayer::FLOOR);
        EXPECT_TRUE(floor.has_value());
        // On the camera's line of sight, `metres` from the eye.
        Vec3 at = eye.position() + ahead * metres;
        at.y = floor ? floor->point.y : player.y - 1.0f;
        engine::Object* zombie =
            engine::Object::Instantiate(engine::Resources::GetTemplate("Zombie"), at,
                                        engine::Quaternion::LookRotation(-ahead, engine::Vector3::Up));
        EXPECT_NE(zombie, nullptr);
        StepFrames(1);
        const Capture seen = Shoot(file);
        if (zombie) engine::Object::Destroy(zombie);
        StepFrames(1);

        const engine::Camera& camera = *engine::Camera::main();
        auto changed = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= 960 || y >= 640) return false;
            const std::uint8_t *a = seen.At(x, y), *b = empty.At(x, y);
            return a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
        };
        auto count = [&](const Vec3& centre, float half,
                         const std::function<bool(const std::uint8_t*)>& looks) {
            const Vec3 c = camera.WorldToScreenPoint(centre);
            const Vec3 edge = camera.WorldToScreenPoint(centre + eye.right() * half);
            const int r = std::max(2, static_cast<int>(std::lround(edge.x - c.x)));
            int n = 0;
            for (int y = static_cast<int>(c.y) - r; y <= static_cast<int>(c.y) + r; ++y)
                for (int x = static_cast<int>(c.x) - r; x <= static_cast<int>(c.x) + r; ++x)
                    n += changed(x, y) && looks(seen.At(x, y));
            return n;
        };
        Look look;
        look.headPixels = count(at + Vec3(0, 1.82f, 0), 0.1f,
                                [](const std::uint8_t* p) { return p[1] > p[0] + 8 && p[1] > p[2] + 20; });
        look.shirtPixels = count(at + Vec3(0, 1.3f, 0), 0.12f,
                                 [](const std::uint8_t* p) { return p[0] > p[1] + 15 && p[0] > p[2] + 20; });
        // Over the columns of its middle: its legs stand apart.
        const Vec3 middle = camera.WorldToScreenPoint(at + Vec3(0, 1, 0));
        const int side = static_cast<int>(
            std::lround(camera.WorldToScreenPoint(at + Vec3(0, 1, 0) + eye.right() * 0.15f).x - middle.x));
        int low = 640, high = -1;
        for (int column = static_cast<int>(middle.x) - side; column <= static_cast<int>(middle.x) + side;
             ++column)
            for (int y = 0; y < 640; ++y)
                if (changed(column, y)) low = std::min(low, y), high = std::max(high, y);
        look.height = high >= low ? high - low + 1 : 0;
        return look;
    }
};

TEST_F(ZombieScreenshotTest, AZombieReadsAsOneAtFiveMetresAndAtTwenty) {
    EnterOpenArena();
    const Look near = PlaceZombieAndLook(5.0f, "zombie_5m.png");
    const Look far = PlaceZombieAndLook(20.0f, "zombie_20m.png");
    EXPECT_GT(near.headPixels, 60) << "a green head at 5 m";
    EXPECT_GT(near.shirtPixels, 100) << "a red-brown shirt at 5 m";
    EXPECT_GT(near.height, 250) << "a figure that fills much of the height at 5 m";
    EXPECT_GT(far.headPixels, 6) << "a green head at 20 m";
    EXPECT_GT(far.shirtPixels, 10) << "a red-brown shirt at 20 m";
    // 1.9 m at 20 m with a 38 degree view of 640 rows: about 88 rows.
    EXPECT_GT(far.height, 70);
    EXPECT_LT(far.height, 110);
}

TEST_F(HudScreenshotTest, TheTutorialsFirstStepTalksOverADimmedFireHalf) {
    runtime->LoadSceneNow("Dreadkin_Tutorial");
    StepFrames(1);
    StepUntilReady();
    StepFrames(2);
    auto* tutorial = engine::Object::Find("Tutorial")->GetComponent<TutorialScript>();
    ASSERT_EQ(tutorial->currentStepNum, 0);
    GameDialog& dialog = *Hud().GetDialog();
    ASSERT_TRUE(dialog.GetVisible());
    ASSERT_TRUE(Hud().semiMask.GetVisible()) << "no shooting in a talking step";
    const Capture talking = Shoot("tutorial_first_step.png");

    // The dialog's picture (the "Dialog" atlas's cell, one texel per pixel) and its text.
    engine::Texture* dialogAtlas = engine::Resources::GetMaterial("Dialog")->mainTexture();
    ASSERT_NE(dialogAtlas, nullptr);
    const engine::Rect box = dialog.GetBackground().GetRect();
    const int u = 40, v = 150;
    const engine::Color32 texel = dialogAtlas->GetPixel(u, v);
    const std::uint8_t* face = talking.At(static_cast<int>(box.x) + u, static_cast<int>(box.yMax()) - 1 - v);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(face[c], (&texel.r)[c], 3) << "the dialog's face, channel " << c;
    int ink = 0;
    for (int y = static_cast<int>(box.y) + 90; y < static_cast<int>(box.yMax()) - 70; ++y)
        for (int x = static_cast<int>(box.x) + 80; x < static_cast<int>(box.xMax()) - 20; ++x)
            ink += talking.Sum(x, y) > 690;
    EXPECT_GT(ink, 300) << "white text on the dialog";

    // The fire half is dimmed, not hidden: what shows there without the mask shows through it. The
    // mask follows the shooting input from frame to frame.
    ThePlayer().InputController()->SetEnableShootingInput(true);
    StepFrames(1);
    const Capture unmasked = Shoot("tutorial_first_step_unmasked.png");
    ThePlayer().InputController()->SetEnableShootingInput(false);
    ExpectDimmed(talking, unmasked, 900, 300, "the fire half");
    ExpectDimmed(talking, unmasked, 800, 100, "the fire half, low");
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(talking.At(60, 330)[c], unmasked.At(60, 330)[c]) << "the walking half is not dimmed";
}

}  // namespace

namespace {

// The weapon button's cell is laid out past the right edge and the top of the screen (780 + 194 > 960,
// 552 + 112 > 640): the generated picture and its name keep to the part that is seen, on both sizes.
TEST_F(HudScreenshotTest, WeaponPicturesAndNamesKeepToThePartOfTheirCellOnTheScreen) {
    for (const auto& [material, factor] : {std::pair{"GameUI", 1}, std::pair{"GameUI_3gs", 2}}) {
        const engine::Material* atlasMaterial = engine::Resources::GetMaterial(material);
        ASSERT_NE(atlasMaterial, nullptr) << material;
        const engine::Texture* texture = atlasMaterial->mainTexture();
        ASSERT_TRUE(texture && texture->hasPixels()) << material;
        const int shownWidth = 180 / factor, hiddenTop = 24 / factor;
        for (int index = 0; index < 13; ++index) {
            const engine::Rect cell = GameUITexturePosition::WeaponLogoCell(index);
            const int x0 = static_cast<int>(cell.x) / factor, y0 = static_cast<int>(cell.y) / factor;
            const int w = static_cast<int>(cell.width) / factor, h = static_cast<int>(cell.height) / factor;
            int offScreen = 0, nameFill = 0;
            for (int v = 0; v < h; ++v)
                for (int u = 0; u < w; ++u) {
                    const engine::Color32 t = texture->GetPixel(x0 + u, y0 + v);
                    if (u >= shownWidth || v < hiddenTop) {
                        offScreen += t.a > 0;
                    } else if (v >= h * 3 / 4 && t.a == 255 && t.r > 240 && t.g > 240 && t.b > 240) {
                        ++nameFill;  // the name's white letters along the bottom
                    }
                }
            EXPECT_EQ(offScreen, 0) << material << " weapon " << index << ": texels drawn off the screen";
            EXPECT_GT(nameFill, 20 / (factor * factor)) << material << " weapon " << index << ": its name";
        }
    }
}

// The cash is drawn in the top band, under the hit-point bar and clear of the pause button, and follows
// the progress at the HUD's refresh.
TEST_F(HudScreenshotTest, TheCashShowsUnderTheHitPointsClearOfThePauseButton) {
    EnterArenaWithHud([](Dreadkin::GameState& state) {
        state.LoseCash(state.GetCash());
        state.AddCash(1234567);
    });
    StepFrames(3);
    GameUIScript& hud = Hud();
    EXPECT_EQ(hud.cashText.GetText(), "$1,234,567");
    const auto& drawn = hud.m_UIManager->GetControls();
    ASSERT_NE(std::find(drawn.begin(), drawn.end(), &hud.cashText), drawn.end()) << "the cash is drawn";
    const engine::Rect pause = hud.pauseButton.GetRect();
    const engine::Rect bar{94, 578, 288, 50};
    int glyphs = 0;
    for (int i = 0; i < hud.cashText.SpriteCount(); ++i) {
        const UISprite& glyph = *hud.cashText.GetSprite(i);
        const engine::Vec2 p = glyph.GetPosition(), s = glyph.GetSize();
        const engine::Rect box{p.x - s.x / 2, p.y - s.y / 2, s.x, s.y};
        EXPECT_GT(box.y, 520) << "in the top band";
        EXPECT_LE(box.xMax(), pause.x) << "left of the pause button";
        EXPECT_LE(box.yMax(), bar.y) << "below the hit-point bar";
        ++glyphs;
    }
    EXPECT_GE(glyphs, 10);

    const Capture before = Shoot("battle_hud_cash.png");
    // White figures on the dark plate: bright texels within the cash's rectangle.
    const engine::Rect place = hud.cashText.GetRect();
    int bright = 0;
    for (int y = static_cast<int>(place.y); y < static_cast<int>(place.yMax()); ++y)
        for (int x = static_cast<int>(place.x); x < static_cast<int>(place.xMax()); ++x)
            bright += before.Sum(x, y) > 600;
    EXPECT_GT(bright, 100) << "the figures are seen";

    State().AddCash(1);
    StepFrames(3);
    EXPECT_EQ(hud.cashText.GetText(), "$1,234,568");
    const Capture after = Shoot("battle_hud_cash_changed.png");
    int changed = 0;
    for (int y = static_cast<int>(place.y); y < static_cast<int>(place.yMax()); ++y)
        for (int x = static_cast<int>(place.x); x < static_cast<int>(place.xMax()); ++x)
            changed += std::abs(before.Sum(x, y) - after.Sum(x, y)) > 100;
    EXPECT_GT(changed, 10) << "the last figure changed on the screen";
}

}  // namespace

namespace {

// The tutorial's marks as the player meets them, at a screen size: the circle of light ahead in the
// walking step, and the marker over the box in the shooting step. Each is captured with and without
// its own picture, so that what it adds to the view is read off the difference.
class TutorialMarkTest : public HudScreenshotTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void EnterTutorial() {
        runtime->SetScreenSize(GetParam().first, GetParam().second);
        runtime->LoadSceneNow("Dreadkin_Tutorial");
        StepFrames(1);
        StepUntilReady();
        StepFrames(1);
    }
    void TapDialog() { Tap(Hud().GetDialog()->GetBackground()); }
    int Step() {
        return engine::Object::Find("Tutorial")->GetComponent<TutorialScript>()->currentStepNum + 1;
    }
    std::string Name(const char* what) const {
        return fmt::format("tutorial_{}_{}x{}.png", what, GetParam().first, GetParam().second);
    }
    // The screen now, and without `object`'s renderer (with `children`, without theirs too).
    std::pair<Capture, Capture> ShootWithAndWithout(engine::Object& object, const char* what,
                                                    bool children = false) {
        Capture with =
            test_support::CaptureAndKeep(*runtime, Name(what), GetParam().first, GetParam().second);
        std::vector<engine::Renderer*> renderers{object.GetComponent<engine::Renderer>()};
        if (children) renderers = object.GetComponentsInChildren<engine::Renderer>();
        for (engine::Renderer* renderer : renderers)
            renderer->SetEnabled(false);
        Capture without{engine::CaptureScreen(*runtime)};
        for (engine::Renderer* renderer : renderers)
            renderer->SetEnabled(true);
        return {std::move(with), std::move(without)};
    }
    static int Change(const Capture& a, const Capture& b, int x, int y) {
        int most = 0;
        for (int c = 0; c < 3; ++c)
            most = std::max(most, std::abs(a.At(x, y)[c] - b.At(x, y)[c]));
        return most;
    }
    engine::Vec2 OnScreen(const Vec3& world) {
        const Vec3 s =
            engine::Object::Find("Main Camera")->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

// The circle is a soft ring of light on the ground: the ground shows unchanged in its middle and in
// the corners of the square it is drawn on, and its band is lit, on the walking side and, dimmed, on
// the fire side. A flat square of light changed all of them alike.
TEST_P(TutorialMarkTest, TheCircleOfLightIsARingClearInsideAndAtItsCorners) {
    EnterTutorial();
    TapDialog();
    ASSERT_EQ(Step(), 2);
    StepFrames(20);
    engine::Object* halo = engine::Object::Find("Halo");
    ASSERT_NE(halo, nullptr);
    // The picture on the ground alone, without the glow that stands on its band.
    for (engine::Renderer* renderer : halo->GetComponentsInChildren<engine::Renderer>())
        renderer->SetEnabled(renderer == halo->GetComponent<engine::Renderer>());
    const auto [with, without] = ShootWithAndWithout(*halo, "circle");
    const engine::Transform& t = halo->transform();
    const struct {
        Vec3 local;  // on the quad, whose half side is 0.5
        bool lit;
        const char* what;
    } points[] = {
        {{0, 0, 0}, false, "the middle"},
        {{-0.36f, 0, 0}, true, "the band, walking side"},
        {{0.36f, 0, 0}, true, "the band, fire side"},
        {{-0.49f, 0.49f, 0}, false, "a far corner"},
        {{0.49f, -0.49f, 0}, false, "a near corner"},
    };
    for (const auto& p : points) {
        const engine::Vec2 at = OnScreen(t.TransformPoint(p.local));
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        if (p.lit)
            EXPECT_GT(with.Sum(x, y) - without.Sum(x, y), 60) << p.what << " at " << x << ", " << y;
        else
            EXPECT_LE(Change(with, without, x, y), 3) << p.what << " at " << x << ", " << y;
    }
}

// How the circle of light shows on a part of the screen: the tallest band of pixels clearly brighter
// than the floor seen there without it that `columns` columns reach, and how much brighter its pixels
// are, on average, than the floor's.
struct LitBand {
    int height = 0;         // pixels
    double brighter = 0.0;  // red, green and blue added up, as a share of the floor's
};

LitBand MeasureBand(const Capture& with, const Capture& without, int x0, int x1, int columns) {
    // Clearly brighter: a fifth again as bright as the floor, and by 45 at least.
    auto lit = [&](int x, int y) {
        const int a = with.Sum(x, y), b = without.Sum(x, y);
        return a - b >= 45 && a * 5 >= b * 6;
    };
    struct Run {
        int height, x, top;
    };
    std::vector<Run> runs;  // each column's tallest run of lit pixels
    for (int x = x0; x < x1; ++x) {
        Run best{0, x, 0};
        for (int y = 0, run = 0; y < with.image.height; ++y) {
            run = lit(x, y) ? run + 1 : 0;
            if (run > best.height) best.height = run, best.top = y;
        }
        runs.push_back(best);
    }
    LitBand band;
    if (runs.size() < static_cast<std::size_t>(columns)) return band;
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.height > b.height; });
    band.height = runs[static_cast<std::size_t>(columns) - 1].height;
    if (band.height == 0) return band;
    double share = 0;
    for (int i = 0; i < columns; ++i) {
        const Run& run = runs[static_cast<std::size_t>(i)];
        for (int y = run.top - band.height + 1; y <= run.top; ++y)
            share += static_cast<double>(with.Sum(run.x, y)) / std::max(1, without.Sum(run.x, y));
    }
    band.brighter = share / (columns * band.height);
    return band;
}

// From where the player stands when the walking step begins, the circle of light fifteen steps ahead
// is found at a glance: straight ahead, on the walking half, and a few steps to the side, under the fire
// half's mask, it shows as a band several pixels tall, clearly brighter than the floor around it, even
// where its pulse has dimmed it most.
TEST_P(TutorialMarkTest, TheCircleOfLightStandsOutFromTheStartOnBothHalves) {
    EnterTutorial();
    TapDialog();
    ASSERT_EQ(Step(), 2);
    engine::Object* halo = engine::Object::Find("Halo");
    ASSERT_NE(halo, nullptr);
    engine::Material& look = *halo->GetComponent<engine::Renderer>()->material();
    const float dimmest = look.color().a * halo->GetComponent<AlphaAnimationScript>()->minAlpha;
    for (int i = 0; i < 600 && look.drawnColor().a > dimmest + 0.01f; ++i)
        StepFrames(1);
    ASSERT_LE(look.drawnColor().a, dimmest + 0.01f) << "the pulse never dimmed";
    const engine::Transform& body = *ThePlayer().GetTransform();
    const int w = GetParam().first, s = 960 / w;
    const struct {
        float right;  // steps to the right of where the tutorial put it
        int x0, x1;   // the half of the screen it lies on
        const char* what;
    } places[] = {{0.0f, 0, w / 2, "ahead"}, {2.5f, w / 2, w, "under_mask"}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        halo->transform().SetPosition(body.TransformPoint({place.right, 0, 15}));
        const auto [with, without] =
            ShootWithAndWithout(*halo, fmt::format("circle_{}", place.what).c_str(), true);
        // A band 16 pixels wide at 960 x 640.
        const LitBand band = MeasureBand(with, without, place.x0, place.x1, 16 / s);
        EXPECT_GE(band.height, 12 / s) << "pixels tall";
        EXPECT_GE(band.brighter, 1.4) << "times as bright as the floor";
    }
}

// The box's marker is an arrow pointing down at it: its outline on the screen narrows to a tip at the
// bottom and its shaft is narrower than its head. A block's outline is as wide at every height.
TEST_P(TutorialMarkTest, TheBoxMarkerIsAnArrowPointingDown) {
    EnterTutorial();
    TapDialog();
    ASSERT_EQ(Step(), 2);
    // The box in plain sight a few steps ahead; the circle comes to the player.
    const engine::Transform& body = *ThePlayer().GetTransform();
    engine::Object::Find("WoodBox")->transform().SetPosition(body.TransformPoint({0, -0.5f, 5}));
    engine::Object::Find("Halo")->transform().SetPosition(body.position());
    StepFrames(1);
    ASSERT_EQ(Step(), 3);
    TapDialog();
    StepFrames(1);
    ASSERT_EQ(Step(), 5) << "the box lies ahead";
    TapDialog();
    ASSERT_EQ(Step(), 6);
    // The marker rises from the box's height to its bob two units above the floor.
    engine::Object* arrow = engine::Object::Find("Arrow");
    ASSERT_NE(arrow, nullptr);
    const float bobFrom = arrow->GetComponent<ItemScript>()->FloorY() + 2.0f;
    for (int i = 0; i < 1200 && arrow->transform().position().y < bobFrom; ++i)
        StepFrames(1);
    ASSERT_GE(arrow->transform().position().y, bobFrom) << "the marker never rose to its bob";
    const auto [with, without] = ShootWithAndWithout(*arrow, "arrow");
    const int w = with.image.width, h = with.image.height;
    std::vector<int> widths;  // of the marker's rows, from the top
    for (int y = h - 1; y >= 0; --y) {
        int left = w, right = -1;
        for (int x = 0; x < w; ++x)
            if (Change(with, without, x, y) > 24) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (right >= left) widths.push_back(right - left + 1);
    }
    ASSERT_GE(widths.size(), 10u) << "the marker is seen";
    const int widest = *std::max_element(widths.begin(), widths.end());
    const std::size_t tenth = widths.size() / 10;
    for (std::size_t i = widths.size() - tenth; i < widths.size(); ++i)
        EXPECT_LT(widths[i] * 2, widest) << "row " << i << " of " << widths.size() << ": the tip";
    for (std::size_t i = 0; i < tenth; ++i)
        EXPECT_LT(widths[i] * 2, widest) << "row " << i << " of " << widths.size() << ": the shaft";
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, TutorialMarkTest,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(480, 320)),
                         [](const auto& info) {
                             return fmt::format("{}x{}", info.param.first, info.param.second);
                         });

}  // namespace
