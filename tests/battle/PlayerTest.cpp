/*
 * Puts the player into an arena battle and checks health, speed, states, clips, pick-ups, weapons
 * and way points from outside. A test enters the arena, often with a callback that edits the game
 * state first, since character, armour and loadout have to be set before the battle is built. It
 * then injects hits, keys or pick-ups, steps frames or advances the clock, and reads the player
 * back. Entering again starts a new battle, so the player has to be fetched again afterwards.
 * Tests that drive by keys switch touch input off before they enter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArenaFixture.hpp"
#include "Screenshots.hpp"
#include "battle/BaseCameraScript.hpp"
#include "battle/ScreenBloodScript.hpp"
#include "battle/WayPointScript.hpp"
#include "effects/AlphaAnimationScript.hpp"
#include "engine/Animation.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/Camera.hpp"
#include "engine/Collider.hpp"
#include "engine/Material.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/Transform.hpp"
#include "gameui/UIPanel.hpp"
#include "hud/GameUIScript.hpp"

namespace {

using namespace Dreadkin;

class PlayerTest : public test_support::ArenaFixture {
protected:
    float Now() const { return runtime->clock().time(); }
    // The material is fetched afresh on each call, so a test sees the one in use after a buff has
    // started or ended. The character must have an Avatar_Suit child with a renderer, as neither
    // lookup is checked.
    engine::Material* SuitMaterial() {
        engine::Transform* suit = ThePlayer().GetTransform()->Find("Avatar_Suit");
        return suit->object().GetComponent<engine::Renderer>()->material();
    }
    // Sets the input and leaves it so until the next call. No frame runs here, so the player
    // reacts only once the test steps. It works through a key and an axis, hence the tests that
    // use it turn the touch screen off.
    void HoldFireAndMove(bool fire, float vertical) {
        if (fire)
            runtime->input().KeyDown("Space");
        else
            runtime->input().KeyUp("Space");
        runtime->input().SetAxis("Vertical", vertical);
    }
    engine::Vec3 Position() { return ThePlayer().GetTransform()->position(); }
};

TEST_F(PlayerTest, HitsTruncateAndFlashTheScreenAtMostEveryHalfSecond) {
    struct Hit {
        float time;  // after the start of the case
        float damage;
        float hpAfter;
        bool blood;
    };
    struct Case {
        const char* name;
        std::vector<Hit> hits;
        bool dead;
    };
    // 99.5 is cut down to 99, and 150 damage stops at 0 instead of going to -50. In the last case
    // the hit at 1.3 s comes 0.3 s after a flash and shows none. The one at 1.6 s does: it is 0.6
    // s after that flash, though only 0.3 s after the hit before it. The interval thus runs from
    // the last flash, not from the last hit.
    const Case cases[] = {
        {"half a point", {{1.0f, 0.5f, 99.0f, true}}, false},
        {"lethal", {{1.0f, 150.0f, 0.0f, false}}, true},
        {"0.3 s apart",
         {{1.0f, 10.0f, 90.0f, true}, {1.3f, 10.0f, 80.0f, false}, {1.6f, 10.0f, 70.0f, true}},
         false},
    };
    for (const Case& c : cases) {
        EnterArena();
        ScreenBloodScript* blood = Battle().GetCamera()->ScreenBlood();
        ASSERT_NE(blood, nullptr);
        const float start = Now();
        for (const Hit& hit : c.hits) {
            AdvanceTo(start + hit.time);
            blood->alpha = 0.0f;
            ThePlayer().OnHit(hit.damage);
            EXPECT_FLOAT_EQ(ThePlayer().GetHp(), hit.hpAfter) << c.name << " at " << hit.time;
            EXPECT_EQ(blood->alpha == 1.0f, hit.blood) << c.name << " at " << hit.time;
        }
        EXPECT_EQ(ThePlayer().GetState() == Player::DEAD_STATE, c.dead) << c.name;
        EXPECT_EQ(Battle().PlayingState() == PlayingState::GameLose, c.dead) << c.name;
    }
}

TEST_F(PlayerTest, ArmourAndTheToughCharactersRaiseTheMaximum) {
    struct Case {
        int armour;
        AvatarType avatar;
        float maxHp;
    };
    // The maximum is 100 plus 50 for each armour level, then multiplied for the tough characters:
    // Swat at level 2 has (100 + 2 * 50) * 2 = 400 and EnegyArmor 200 * 3 = 600. The Doctor gets
    // no bonus.
    const Case cases[] = {
        {0, AvatarType::Human, 100.0f},      {2, AvatarType::Human, 200.0f},  {2, AvatarType::Swat, 400.0f},
        {2, AvatarType::EnegyArmor, 600.0f}, {1, AvatarType::Doctor, 150.0f}, {0, AvatarType::Swat, 200.0f},
    };
    for (const Case& c : cases) {
        EnterArena([&](GameState& s) {
            s.SetArmorLevel(c.armour);
            s.SetAvatar(c.avatar);
        });
        EXPECT_FLOAT_EQ(ThePlayer().GetMaxHp(), c.maxHp)
            << static_cast<int>(c.avatar) << " armour " << c.armour;
        EXPECT_FLOAT_EQ(ThePlayer().GetHp(), c.maxHp);
    }
}

TEST_F(PlayerTest, WalkSpeedByCharacterAndWeapon) {
    // The shipped walk speed is 6; drags: MP5 0.2, Chainsaw 0, Gatling 1.2, XM 1014 0.5.
    struct Case {
        AvatarType avatar;
        const char* weapon;
        float speed;
    };
    // The figures fit (6 - drag) times a factor for the character: 6 - 0.2 = 5.8 for the Human, (6
    // - 0.5) * 1.3 = 7.15 and (6 - 1.2) * 1.3 = 6.24 for the Cowboy. Taking the drag off after the
    // factor would give 7.3 for the XM 1014. The Plumber keeps the full 6 with the Gatling and
    // EnegyArmor gets 6 * 1.3 = 7.8, as if it had no drag.
    const Case cases[] = {
        {AvatarType::Human, "MP5", 5.8f},       {AvatarType::Human, "Chainsaw", 6.0f},
        {AvatarType::Plumber, "Gatling", 6.0f}, {AvatarType::Cowboy, "XM 1014", 7.15f},
        {AvatarType::Cowboy, "Gatling", 6.24f}, {AvatarType::EnegyArmor, "Gatling", 7.8f},
        {AvatarType::Doctor, "Gatling", 4.8f},
    };
    for (const Case& c : cases) {
        EnterArena([&](GameState& s) {
            s.SetAvatar(c.avatar);
            AddToLoadout(s, c.weapon);
        });
        ThePlayer().ChangeWeapon(Loadout(c.weapon));
        EXPECT_FLOAT_EQ(ThePlayer().WalkSpeed(), c.speed)
            << static_cast<int>(c.avatar) << " with " << c.weapon;
    }
}

TEST_F(PlayerTest, FiringWhileMovingSlowsToFourFifths) {
    InputController::SetTouchScreen(false);
    EnterArena();
    HoldFireAndMove(false, 1.0f);
    StepFrames(3);
    ASSERT_EQ(ThePlayer().GetState(), Player::RUN_STATE);
    engine::Vec3 from = Position();
    StepFrames(30);
    EXPECT_NEAR(engine::Vector3::Distance(from, Position()), 2.9f, 1e-3f) << "5.8 units a second for 0.5 s";
    EXPECT_FLOAT_EQ(Position().y, 10001.1f) << "stays on the floor (its origin one unit above)";

    HoldFireAndMove(true, 1.0f);
    StepFrames(3);
    ASSERT_EQ(ThePlayer().GetState(), Player::RUNSHOOT_STATE);
    from = Position();
    StepFrames(30);
    // Four fifths of 5.8 is 4.64 units a second, which makes 2.32 in half a second.
    EXPECT_NEAR(engine::Vector3::Distance(from, Position()), 2.32f, 1e-3f);
}

TEST_F(PlayerTest, TheStateMachineFollowsFireAndMovement) {
    InputController::SetTouchScreen(false);
    EnterArena();
    struct Step {
        bool fire;
        float vertical;
        PlayerState* expected;
    };
    // Each step begins where the one before ended, so the order of the rows matters. They go round
    // the four states one way and back, changing one input at a time, and finish with a run on a
    // negative axis, which counts as movement too.
    const Step steps[] = {
        {false, 0.0f, Player::IDLE_STATE},    {true, 0.0f, Player::SHOOT_STATE},
        {true, 1.0f, Player::RUNSHOOT_STATE}, {false, 1.0f, Player::RUN_STATE},
        {true, 1.0f, Player::RUNSHOOT_STATE}, {true, 0.0f, Player::SHOOT_STATE},
        {false, 0.0f, Player::IDLE_STATE},    {false, -1.0f, Player::RUN_STATE},
        {false, 0.0f, Player::IDLE_STATE},
    };
    int index = 0;
    for (const Step& step : steps) {
        HoldFireAndMove(step.fire, step.vertical);
        StepFrames(2);
        EXPECT_EQ(ThePlayer().GetState(), step.expected) << "step " << index++;
    }
}

TEST_F(PlayerTest, AnEmptyWeaponKeepsThePlayerRunning) {
    InputController::SetTouchScreen(false);
    EnterArena();
    ThePlayer().GetWeapon()->SetBulletCount(0);
    HoldFireAndMove(false, 1.0f);
    // The player is already running when the trigger is pressed, so this checks the way out of the
    // running state: with no bullets it does not change to run-and-shoot.
    StepFrames(2);
    HoldFireAndMove(true, 1.0f);
    StepFrames(5);
    EXPECT_EQ(ThePlayer().GetState(), Player::RUN_STATE);
}

TEST_F(PlayerTest, AShotgunShotHoldsTheShootStateUntilItsClipEnds) {
    InputController::SetTouchScreen(false);
    EnterArena([](GameState& s) { AddToLoadout(s, "Winchester 1200"); });
    ThePlayer().ChangeWeapon(Loadout("Winchester 1200"));
    AdvanceTo(Now() + 1.0f);  // past the shotgun's 0.9 s interval from the clock's start
    HoldFireAndMove(true, 0.0f);
    StepFrames(2);
    ASSERT_EQ(ThePlayer().GetState(), Player::SHOOT_STATE);
    EXPECT_TRUE(ThePlayer().IsPlayingAnimation("Shoot01_Shotgun"));
    HoldFireAndMove(false, 1.0f);
    StepFrames(30);  // 0.5 s of the 0.9 s clip
    EXPECT_EQ(ThePlayer().GetState(), Player::SHOOT_STATE) << "moving does not end the shot";
    // Together the two waits make 1.0 s, past the clip's 0.9 s, and the input held all along then
    // takes effect: movement without fire.
    StepFrames(30);
    EXPECT_EQ(ThePlayer().GetState(), Player::RUN_STATE);
}

TEST_F(PlayerTest, TheGotHitStateReturnsToIdleOnceItsClipStops) {
    EnterArena();
    // The state is left once its clip stops, so the clip is started first. It is still playing
    // after 15 frames, 0.25 s, and over after 45, 0.75 s.
    ThePlayer().Animate("Damage01", engine::WrapMode::Once);
    ThePlayer().SetState(Player::GOTHIT_STATE);
    StepFrames(15);
    EXPECT_EQ(ThePlayer().GetState(), Player::GOTHIT_STATE);
    StepFrames(30);
    EXPECT_EQ(ThePlayer().GetState(), Player::IDLE_STATE);
}

TEST_F(PlayerTest, AnimateLetsAHitReactionPlayOutAndRestartsOnceClips) {
    EnterArena();
    Player& player = ThePlayer();
    player.SetState(Player::DEAD_STATE);  // a state that leaves the clips alone
    player.Animate("Damage01", engine::WrapMode::Once);
    player.Animate("Idle01", engine::WrapMode::Loop);
    EXPECT_TRUE(player.IsPlayingAnimation("Damage01"));
    EXPECT_FALSE(player.IsPlayingAnimation("Idle01"));
    player.Animate("Death02", engine::WrapMode::ClampForever);
    EXPECT_TRUE(player.IsPlayingAnimation("Death02")) << "only a death interrupts the hit";
    EXPECT_FALSE(player.IsPlayingAnimation("Damage01"));

    player.Animate("Shoot01_Shotgun", engine::WrapMode::Once);
    // 12 frames are 0.2 s of a 0.9 s clip, about 22 percent: past the 20 asked for below and well
    // short of the end.
    StepFrames(12);
    EXPECT_FALSE(player.AnimationEnds("Shoot01_Shotgun"));
    EXPECT_TRUE(player.IsAnimationPlayedPercentage("Shoot01_Shotgun", 0.2f));
    player.Animate("Shoot01_Shotgun", engine::WrapMode::Once);
    EXPECT_FALSE(player.IsAnimationPlayedPercentage("Shoot01_Shotgun", 0.01f)) << "asked again, it restarts";
    EXPECT_TRUE(player.AnimationEnds("Idle01")) << "a loop clip counts as ended";
    player.Animate("NoSuchClip", engine::WrapMode::Loop);
    EXPECT_TRUE(player.IsPlayingAnimation("Shoot01_Shotgun"));
}

TEST_F(PlayerTest, TheDoctorRegainsOnePercentASecondUpToTheMaximumWhileAlive) {
    EnterArena([](GameState& s) {
        s.SetAvatar(AvatarType::Doctor);
        s.SetArmorLevel(2);
    });
    Player& doctor = ThePlayer();
    ASSERT_FLOAT_EQ(doctor.GetMaxHp(), 200.0f);
    doctor.OnHit(100.0f);
    // One percent of the maximum of 200 is 2 a second, so 100 becomes 102 after 60 frames.
    StepFrames(60);
    EXPECT_NEAR(doctor.GetHp(), 102.0f, 1e-3f);
    // The heal stops at the maximum. From 199 a second's 2 points would reach 201, so the 200
    // below shows that the regaining is capped as well.
    doctor.GetHealed(200);
    doctor.OnHit(1.0f);
    StepFrames(60);
    EXPECT_FLOAT_EQ(doctor.GetHp(), 200.0f);
    doctor.OnHit(500.0f);
    StepFrames(60);
    EXPECT_FLOAT_EQ(doctor.GetHp(), 0.0f);
}

TEST_F(PlayerTest, PickUpsHealPayAndReload) {
    EnterArena([](GameState& s) { s.SetAvatar(AvatarType::Human); });
    Player& player = ThePlayer();
    GameState& state = State();
    Weapon* mp5 = Loadout("MP5");
    AdvanceTo(Now() + 1.0f);  // a named sound first plays one clip length after the clock's start
    const int clips = SoundsStarted("Player_GetItem");

    player.OnHit(60.0f);
    player.OnPickUp(ItemType::Hp);
    EXPECT_FLOAT_EQ(player.GetHp(), 100.0f);
    EXPECT_EQ(SoundsStarted("Player_GetItem"), clips + 1);

    struct GoldCase {
        const char* name;
        std::function<void(GameScene&)> factor;
        int cash;
    };
    // Gold pays 300 times the battle's cash factor: 300 * 1.5 = 450, and level 4 gives 300 * 1.05
    // = 315. The rows share one battle, so their order matters: the level 4 factor replaces the
    // 1.5 set before it, as multiplying the two would pay about 472.
    const GoldCase gold[] = {
        {"factor 1", [](GameScene&) {}, 300},
        {"factor 1.5", [](GameScene& b) { b.SetDifficultyCashDropFactor(1.5f); }, 450},
        {"level 4", [](GameScene& b) { b.CalculateDifficultyFactor(4); }, 315},
    };
    for (const GoldCase& c : gold) {
        c.factor(Battle());
        const int before = state.GetCash();
        player.OnPickUp(ItemType::Gold);
        EXPECT_EQ(state.GetCash() - before, c.cash) << c.name;
    }

    const int bullets = mp5->BulletCount();
    // 150 / 4 = 37.5, of which the whole 37 bullets are added. The assault gun item goes to the
    // MP5.
    player.OnPickUp(ItemType::AssaultGun);
    EXPECT_EQ(mp5->BulletCount(), bullets + 37) << "a quarter of the configured 150";
    player.OnPickUp(ItemType::MachineGun);
    player.OnPickUp(ItemType::RandomBullets);
    EXPECT_EQ(mp5->BulletCount(), bullets + 37) << "no gatling in the loadout, and random kinds do nothing";
}

TEST_F(PlayerTest, ThePowerBuffLastsThirtySecondsFromTheLastPickUp) {
    EnterArena([](GameState& s) { s.SetAvatar(AvatarType::Marine); });  // a character with a cap
    Player& player = ThePlayer();
    const float start = Now();
    player.OnPickUp(ItemType::Power);
    EXPECT_FLOAT_EQ(player.PowerBuff(), 2.0f);
    engine::Transform* marker = player.GetTransform()->Find("PowerLogo");
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->position().y, player.GetTransform()->position().y + 2.0f, 1e-3f);
    EXPECT_EQ(SuitMaterial()->shader(), "iPhone/SolidTextureBright");
    // The suit glows from its alpha animation's start colour, pulsing its brightness.
    auto* glow = player.GetTransform()->Find("Avatar_Suit")->object().GetComponent<AlphaAnimationScript>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(SuitMaterial()->GetColor("_TintColor"), engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_TRUE(glow->enableBrightAnimation);
    auto* capGlow = player.GetTransform()->Find("Avatar_Cap")->object().GetComponent<AlphaAnimationScript>();
    ASSERT_NE(capGlow, nullptr);
    EXPECT_TRUE(capGlow->enableBrightAnimation);

    // Picking up again at 20 s moves the end from 30 to 50 s, and the factor stays 2 instead of
    // doubling to 4. The checks at 49.9 and 50.1 s bracket that end.
    AdvanceTo(start + 20.0f);
    player.OnPickUp(ItemType::Power);
    int markers = 0;
    for (engine::Transform* child : player.GetTransform()->children())
        markers += child->object().name() == "PowerLogo";
    EXPECT_EQ(markers, 1) << "the second pick-up keeps the one marker";
    AdvanceTo(start + 49.9f);
    EXPECT_FLOAT_EQ(player.PowerBuff(), 2.0f);
    AdvanceTo(start + 50.1f);
    EXPECT_FLOAT_EQ(player.PowerBuff(), 1.0f);
    EXPECT_EQ(SuitMaterial()->shader(), "iPhone/SolidTexture");
    EXPECT_FALSE(glow->enableBrightAnimation);
    EXPECT_FALSE(capGlow->enableBrightAnimation);
    // The normal tint is set, then the idle alpha animation holds the colour at opaque white.
    EXPECT_EQ(SuitMaterial()->GetColor("_TintColor"), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    StepFrames(1);
    EXPECT_EQ(player.GetTransform()->Find("PowerLogo"), nullptr);
}

TEST_F(PlayerTest, ThePowerBuffsGlowShowsOnTheSuit) {
    EnterArena();
    AdvanceTo(Now() + 1.5f);  // the fade from black is over
    StepFrames(2);
    const engine::Camera* eye = engine::Object::Find("Main Camera")->GetComponent<engine::Camera>();
    // The mean colour of the middle of the suit as the capture draws it.
    auto suitColour = [&](const char* name) {
        const engine::Vec3 at =
            eye->WorldToScreenPoint(ThePlayer().GetTransform()->Find("Avatar_Suit")->position());
        const test_support::ScreenPixels shot = test_support::CaptureAndKeep(*runtime, name);
        double sum[3] = {0, 0, 0};
        int count = 0;
        // Averages 13 by 13 pixels, 169 in all, round the point where the suit's position falls on
        // the screen, so a single odd pixel does not decide the result. The returned vector holds
        // red, green and blue in x, y and z.
        for (int y = static_cast<int>(at.y) - 6; y <= static_cast<int>(at.y) + 6; ++y)
            for (int x = static_cast<int>(at.x) - 6; x <= static_cast<int>(at.x) + 6; ++x, ++count)
                for (int c = 0; c < 3; ++c)
                    sum[c] += shot.At(x, y)[c];
        return engine::Vec3(sum[0] / count, sum[1] / count, sum[2] / count);
    };
    const engine::Vec3 before = suitColour("power_buff_before.png");
    ThePlayer().OnPickUp(ItemType::Power);
    StepFrames(1);
    const engine::Vec3 glowing = suitColour("power_buff_glow.png");
    // The blue suit turns the yellow of the glow: its blue all but goes, its red does not.
    EXPECT_GT(before.z, 40.0f);
    // The check on the blue before the glow gives this ratio its meaning: from 40 the blue has to
    // fall below 8.
    EXPECT_LT(glowing.z, 0.2f * before.z) << "blue " << before.z << " -> " << glowing.z;
    EXPECT_GE(glowing.x, 0.9f * before.x) << "red " << before.x << " -> " << glowing.x;
}

TEST_F(PlayerTest, TheEnegyArmorGetsTheBuffButKeepsItsColours) {
    EnterArena([](GameState& s) { s.SetAvatar(AvatarType::EnegyArmor); });
    ThePlayer().OnPickUp(ItemType::Power);
    EXPECT_FLOAT_EQ(ThePlayer().PowerBuff(), 2.0f);
    EXPECT_NE(ThePlayer().GetTransform()->Find("PowerLogo"), nullptr);
    EXPECT_EQ(SuitMaterial()->shader(), "iPhone/SolidTexture");
}

TEST_F(PlayerTest, TheHudValueEasesTowardTheHitPointsWithoutOvershoot) {
    EnterArena();
    Player& player = ThePlayer();
    AdvanceTo(Now() + 1.0f);  // a factor of 5: it arrives
    ASSERT_FLOAT_EQ(player.GetGuiHp(), 100.0f);
    player.OnHit(50.0f);
    // Each frame closes 5 * dt of the gap, at most all of it: with 0.1 s that is half, from 100 to
    // 75 and on to 62.5. The 0.5 s frame has a factor of 2.5, which without a limit would carry
    // the value to 31.25; held at 1 it lands on 50.
    const float steps[][2] = {{0.1f, 75.0f}, {0.1f, 62.5f}, {0.5f, 50.0f}, {0.1f, 50.0f}};
    for (const auto& [dt, expected] : steps) {
        runtime->Step(dt);
        EXPECT_FLOAT_EQ(player.GetGuiHp(), expected) << "after a frame of " << dt;
    }
}

TEST_F(PlayerTest, SwitchingWeaponsShowsTheOneInHand) {
    EnterArena([](GameState& s) { AddToLoadout(s, "Gatling"); });
    Player& player = ThePlayer();
    // Tells whether a gun's renderer is switched on. It may sit on Bone01 or one level down on
    // Bone02, so the second is tried when the first has none.
    auto shown = [](Weapon* w) {
        engine::Transform* bone = w->Gun()->transform().Find("Bone01");
        auto* renderer = bone->object().GetComponent<engine::Renderer>();
        if (!renderer) renderer = bone->Find("Bone02")->object().GetComponent<engine::Renderer>();
        return renderer->enabled();
    };
    Weapon* mp5 = Loadout("MP5");
    Weapon* saw = Loadout("Chainsaw");
    Weapon* gatling = Loadout("Gatling");
    ASSERT_EQ(player.GetWeapon(), mp5);
    EXPECT_TRUE(shown(mp5));
    EXPECT_FALSE(shown(gatling));

    // The cycle starts after the MP5 in hand, and its third and fourth steps show that it wraps
    // round. The name suffix changes with the weapon: of these three only the saw has one.
    const struct {
        Weapon* expected;
        const char* suffix;
    } cycle[] = {{saw, "_Saw"}, {gatling, ""}, {mp5, ""}, {saw, "_Saw"}};
    for (const auto& step : cycle) {
        player.NextWeapon();
        EXPECT_EQ(player.GetWeapon(), step.expected);
        EXPECT_EQ(player.WeaponNameEnd(), step.suffix);
    }
    player.ChangeWeapon(gatling);
    EXPECT_TRUE(shown(gatling));
    EXPECT_FALSE(shown(mp5));

    gatling->SetIsSelectedForBattle(false);
    player.ChangeWeapon(mp5);
    player.ChangeWeapon(gatling);
    EXPECT_EQ(player.GetWeapon(), mp5) << "a weapon not selected for battle is not taken";
    // Now even the MP5 in hand is no longer selected, so NextWeapon finds no candidate and has to
    // return without leaving the player empty-handed.
    mp5->SetIsSelectedForBattle(false);
    saw->SetIsSelectedForBattle(false);
    player.NextWeapon();
    EXPECT_EQ(player.GetWeapon(), mp5) << "with nothing selected the weapon in hand stays";
}

TEST_F(PlayerTest, DefeatEndsTheBattleAndOnlyWhileItIsPlayed) {
    EnterArena();
    Player& player = ThePlayer();
    // The result is forced first, then a lethal hit lands. Health still drops to 0, but the player
    // does not enter the dead state and the win stands.
    Battle().SetPlayingState(PlayingState::GameWin);
    player.OnHit(1000.0f);
    EXPECT_FLOAT_EQ(player.GetHp(), 0.0f);
    EXPECT_NE(player.GetState(), Player::DEAD_STATE);
    EXPECT_EQ(Battle().PlayingState(), PlayingState::GameWin) << "a won battle is never lost";

    EnterArena();
    StepFrames(1);  // the HUD is built
    Player& second = ThePlayer();
    engine::Object* camera = engine::Object::Find("Main Camera");
    auto* music = camera->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    // Read before the hit, so the test asks for one more defeat whatever count the state already
    // holds.
    const int loses = State().Achievement().loseTimes;
    second.OnHit(150.0f);
    EXPECT_EQ(second.GetState(), Player::DEAD_STATE);
    EXPECT_EQ(Battle().PlayingState(), PlayingState::GameLose);
    EXPECT_EQ(State().Achievement().loseTimes, loses + 1);
    EXPECT_EQ(second.GetCollider(), nullptr);
    EXPECT_TRUE(camera->transform().Find("Screen_Blood_Dead")->object().activeSelf());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(SoundsStarted("Battle_Lose"), 1);
    EXPECT_TRUE(second.IsPlayingAnimation("Death01") || second.IsPlayingAnimation("Death02") ||
                second.IsPlayingAnimation("Death03"));
    EXPECT_TRUE(GameUIScript::GetGameUIScript()->GetPanel(GAME_OVER)->GetVisible())
        << "the HUD's game-over panel";
    second.OnHit(10.0f);
    StepFrames(2);
    EXPECT_EQ(second.GetState(), Player::DEAD_STATE) << "the dead state is final";
}

TEST_F(PlayerTest, TheNearestWayPointIsTheNearestInClearSight) {
    EnterArena();
    Player& player = ThePlayer();
    const engine::Vec3 at = player.GetTransform()->position();
    // Only this test's points: the arena's own graph has points near the spawn points.
    for (engine::Object* shipped : engine::Object::FindAllWithTag("WayPoint"))
        shipped->SetActive(false);
    // Makes a tagged point at an offset from the player. Without the script the object carries the
    // tag alone and the result is null; NoNode is such a point, and at 1 unit it would win if the
    // tag were enough.
    auto wayPoint = [&](const char* name, engine::Vec3 offset, bool withScript) {
        engine::Object* point = runtime->CreateObject(name);
        point->SetTag("WayPoint");
        point->transform().SetPosition(at + offset);
        return withScript ? point->AddComponent<WayPointScript>() : nullptr;
    };
    WayPointScript* behindWall = wayPoint("Behind", {0, 0, 3}, true);
    WayPointScript* inSight = wayPoint("InSight", {6, 0, 0}, true);
    wayPoint("NoNode", {-1, 0, 0}, false);
    engine::Object* wall = runtime->CreateObject("TestWall");
    wall->SetLayer(11);
    // The wall stands 1.5 ahead, between the player and Behind at 3, and leaves the line along x
    // to InSight open. So the farther point at 6 units wins.
    wall->transform().SetPosition(at + engine::Vec3(0, 2, 1.5f));
    wall->transform().SetLocalScale({4, 4, 0.5f});
    wall->AddComponent<engine::BoxCollider>();

    player.UpdateNearestWayPoint();
    EXPECT_EQ(player.NearestWayPoint(), inSight);
    wall->transform().SetPosition(at + engine::Vec3(0, 2, 40));
    // 70 frames are about 1.17 s, enough for a refresh; with the wall out of the way 3 units beat
    // 6.
    StepFrames(70);  // refreshed once a second
    EXPECT_EQ(player.NearestWayPoint(), behindWall);
}

}  // namespace

namespace {

using namespace Dreadkin;

class PlayerWithoutWeaponsTest : public test_support::ArenaFixture {};

TEST_F(PlayerWithoutWeaponsTest, ABattleWithNothingSelectedHasNoDragAndNoWeaponCalls) {
    InputController::SetTouchScreen(false);
    EnterArena([](GameState& s) {
        // The weapons must exist before their flags can be cleared, so the list is filled first;
        // the player then finds weapons but none selected.
        s.InitWeapons();
        for (const auto& w : s.GetWeapons())
            w->SetIsSelectedForBattle(false);
    });
    Player& player = ThePlayer();
    EXPECT_EQ(player.GetWeapon(), nullptr);
    EXPECT_TRUE(LogContains("Player: no weapon selected for battle"));
    EXPECT_FLOAT_EQ(player.WalkSpeed(), 6.0f);
    // Fire and movement begin in the same frame, a change that the table in the state machine test
    // does not cover.
    runtime->input().KeyDown("Space");
    runtime->input().SetAxis("Vertical", 1.0f);
    const float z = player.GetTransform()->position().z;
    StepFrames(5);
    EXPECT_EQ(player.GetState(), Player::RUNSHOOT_STATE) << "idle goes straight to run-and-shoot";
    // Five frames cover 0.5 units at 6 a second, or 0.4 at four fifths of it; the limit of 0.3
    // leaves room for a frame spent on the change of state.
    EXPECT_GT(player.GetTransform()->position().z, z + 0.3f) << "and runs with nothing in hand";
    player.NextWeapon();
    EXPECT_EQ(player.GetWeapon(), nullptr);
}

}  // namespace
