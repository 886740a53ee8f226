#pragma once
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ArenaFixture.hpp"
#include "BattleFixture.hpp"
#include "ImageCompare.hpp"
#include "Screenshots.hpp"
#include "WeaponArenaFixture.hpp"
#include "battle/BaseCameraScript.hpp"
#include "battle/BattleEnemy.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/Zombie.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/ScreenCapture.hpp"
#include "engine/Transform.hpp"

namespace test_support {

// The renderers of `shown` (its objects and their children) switched off for as long as it lives, and
// back on after: the same frame drawn without them.
class RenderersOff {
public:
    explicit RenderersOff(const std::vector<engine::Object*>& shown) {
        for (engine::Object* o : shown)
            for (engine::Renderer* r : o->GetComponentsInChildren<engine::Renderer>())
                if (r->enabled()) {
                    r->SetEnabled(false);
                    hidden_.push_back(r);
                }
    }
    ~RenderersOff() {
        for (engine::Renderer* r : hidden_)
            r->SetEnabled(true);
    }
    RenderersOff(const RenderersOff&) = delete;
    RenderersOff& operator=(const RenderersOff&) = delete;
    bool any() const { return !hidden_.empty(); }

private:
    std::vector<engine::Renderer*> hidden_;
};

// The objects of those names that live on past this frame.
inline std::vector<engine::Object*> LiveObjectsNamed(engine::Runtime& runtime,
                                                     std::initializer_list<std::string_view> names) {
    std::vector<engine::Object*> live;
    for (engine::Object* o : runtime.objects())
        if (!o->destroyRequested() && std::find(names.begin(), names.end(), o->name()) != names.end())
            live.push_back(o);
    return live;
}

// The screen now (`width` x `height`), kept as `file`, measured against the same frame without the renderers
// of `effect` (its objects and their children; switched back on after): of the textured tiles over the part
// of the view that the effect changes, the share that keep a third of their luminance spread.
inline double TextureKeptBehind(engine::Runtime& runtime, const std::vector<engine::Object*>& effect,
                                const std::string& file, int width, int height) {
    const ScreenPixels shown = CaptureAndKeep(runtime, file, width, height);
    engine::Image bare;
    {
        const RenderersOff off(effect);
        EXPECT_TRUE(off.any()) << "the effect is drawn in " << file;
        bare = engine::CaptureScreen(runtime);
    }
    EXPECT_TRUE(engine::WritePng(bare, (ScreenshotFolder() / ("bare_" + file)).string()));
    const engine::Rect covered = ChangedRegion(shown.image, bare);
    EXPECT_GT(covered.width, 0.0f) << "the effect shows in " << file;
    return ShareOfTilesKeepingSpread(shown.image, bare, covered, 16, 1.0 / 3.0);
}

// Most textured tiles of the view keep a third of their texture through every moment of an effect.
constexpr double kMostTiles = 0.9;

// Level 10 of the arena with its waves, one weapon in hand, at one of the screen sizes of the parameter,
// and the moments of the battle drawn with the effects of some templates and without them.
class LevelTenPictureFixture : public ArenaFixture,
                               public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void EnterLevelTenWith(const char* weapon) {
        const auto [width, height] = GetParam();
        runtime->SetScreenSize(width, height);
        EnterArena([&](Dreadkin::GameState& s) {
            s.SetLevelNum(10);
            AddToLoadout(s, weapon);
        });
        ThePlayer().ChangeWeapon(Loadout(weapon));
    }
    float Now() const { return runtime->clock().time(); }
    void StepUntil(float t) {
        while (Now() < t)
            StepFrames(1);
    }
    // The living enemy nearest the player, with the camera and the player turned to face it.
    Dreadkin::BattleEnemy* FaceNearestEnemy() {
        const engine::Vec3 me = ThePlayer().GetTransform()->position();
        Dreadkin::BattleEnemy* nearest = nullptr;
        float best = 1e9f;
        for (const auto& [name, enemy] : Battle().GetEnemies()) {
            if (enemy->IsDead()) continue;
            const float d = engine::Vector3::Distance(enemy->GetPosition(), me);
            if (d < best) {
                best = d;
                nearest = enemy.get();
            }
        }
        if (!nearest) return nullptr;
        // The reticle's line runs 0.7 to the right of the player's.
        const engine::Vec3 to = nearest->GetPosition() - me;
        const float across = std::asin(std::min(1.0f, 0.7f / std::max(0.7f, best)));
        Battle().GetCamera()->angelH = (std::atan2(to.x, to.z) - across) * 180.0f / 3.14159265f;
        return nearest;
    }
    // How far the nearest living enemy is from the player.
    float Nearest() {
        const engine::Vec3 me = ThePlayer().GetTransform()->position();
        float best = 1e9f;
        for (const auto& [name, enemy] : Battle().GetEnemies())
            if (!enemy->IsDead()) best = std::min(best, engine::Vector3::Distance(enemy->GetPosition(), me));
        return best;
    }
    bool Exists(const char* name) const { return !LiveObjectsNamed(*runtime, {name}).empty(); }
    // The share of textured tiles that keep their texture behind the live objects of those names.
    double TextureKept(std::initializer_list<std::string_view> effect, const std::string& file) {
        return TextureKeptBehind(*runtime, LiveObjectsNamed(*runtime, effect), file, GetParam().first,
                                 GetParam().second);
    }
    std::string Size() const { return fmt::format("{}x{}", GetParam().first, GetParam().second); }
};

// The open arena floor with the RPG-7 in hand (WeaponArenaFixture), at one of the screen sizes of the
// parameter.
class OpenFloorPictureFixture : public WeaponArenaFixture,
                                public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void Enter(bool topDown = false) {
        runtime->SetScreenSize(GetParam().first, GetParam().second);
        EnterWith("RPG-7", topDown);
    }
    std::string Size() const { return fmt::format("{}x{}", GetParam().first, GetParam().second); }
    // A zombie `ahead` of the player, seen from its side, blown apart by a rocket: its dead body, or null
    // (a failure) when none lies in pieces.
    engine::Object* ZombieBlownApart(float ahead) {
        Camera().angelH = 90.0f;
        StepFrames(1);
        auto zombie = std::make_shared<Dreadkin::Zombie>();
        RegisterEnemy(Battle(), zombie, Dreadkin::EnemyType::E_ZOMBIE,
                      Ahead(0.7f, ahead) - engine::Vec3(0, 1, 0));
        Battle().ModifyEnemyNum(1);
        StepFrames(1);
        Loadout("RPG-7")->Fire(0.0f);
        for (int i = 0; i < 120 && zombie->GetState() != Dreadkin::Enemy::DEAD_STATE; ++i)
            StepFrames(1);
        EXPECT_EQ(zombie->GetState(), Dreadkin::Enemy::DEAD_STATE);
        engine::Object* body = nullptr;
        for (engine::Object* o : runtime->objects())
            if (o->name() == "Zombie_DeadBody" && o->activeInHierarchy()) body = o;
        EXPECT_NE(body, nullptr) << "the body blew apart";
        return body;
    }
};

// The two screen sizes the pictures are checked at.
inline auto BothScreenSizes() {
    return ::testing::Values(std::make_pair(960, 640), std::make_pair(480, 320));
}

// Names the cases of a suite run at both screen sizes by the size.
inline std::string ScreenSizeName(const ::testing::TestParamInfo<std::pair<int, int>>& info) {
    return fmt::format("{}x{}", info.param.first, info.param.second);
}

}  // namespace test_support
