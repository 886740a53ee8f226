#pragma once
#include <string>
#include <string_view>

#include "ArenaFixture.hpp"
#include "Targets.hpp"
#include "battle/BaseCameraScript.hpp"
#include "battle/TPSSimpleCameraScript.hpp"
#include "battle/TopWatchingCameraScript.hpp"
#include "engine/Object.hpp"
#include "engine/Transform.hpp"

namespace test_support {

// The shipped arena without its waves and wood boxes, one weapon of the loadout in hand, and the player
// at (0, 10001.1, -20) facing north, 19 units short of the middle wall's face.
class WeaponArenaFixture : public ArenaFixture {
protected:
    static constexpr float kStanding = 10001.1f;  // the floor's top plus the characters' one unit
    static constexpr float kFloor = 10000.1f;

    // Enters the arena with `name` in hand (in the third battle slot unless the loadout has it), past
    // the first second (the intervals and clip lengths count from the clock's start). `topDown` puts
    // the top-down camera, 12 above and 6 behind the player, in place of the third-person one.
    void EnterWith(std::string_view name, bool topDown = false) {
        EnterArena([&](Dreadkin::GameState& s) {
            if (topDown) {
                engine::Object* holder = engine::Object::Find("Main Camera");
                holder->GetComponent<TPSSimpleCameraScript>()->SetEnabled(false);
                holder->AddComponent<TopWatchingCameraScript>()->cameraDistanceFromPlayerWhenIdle = {0, 12,
                                                                                                     -6};
            }
            s.InitWeapons();
            for (const auto& w : s.GetWeapons())
                if (w->Name() == name && w->IsSelectedForBattle()) return;
            AddToLoadout(s, name);
        });
        if (engine::Object* director = engine::Object::Find("ArenaTrigger")) director->SetActive(false);
        for (engine::Object* box : engine::Object::FindAllWithTag("WoodBox"))
            engine::Object::Destroy(box);
        ThePlayer().GetTransform()->SetPosition({0, kStanding, -20});
        Camera().angelH = 0.0f;
        ThePlayer().ChangeWeapon(Loadout(name));
        AdvanceTo(Now() + 1.0f);
    }

    // EnterWith `name`, answering the weapon in hand as its kind; null when it is not one.
    template <class Kind>
    Kind* EnterWithKind(std::string_view name, bool topDown = false) {
        EnterWith(name, topDown);
        return dynamic_cast<Kind*>(Loadout(name));
    }

    float Now() const { return runtime->clock().time(); }
    BaseCameraScript& Camera() { return *Battle().GetCamera(); }
    // The player's model origin, one unit above where it stands.
    engine::Vec3 Body() { return ThePlayer().GetTransform()->position(); }
    // A point `right` units to the player's right and `ahead` in front of it, at the height of its origin.
    engine::Vec3 Ahead(float right, float ahead) {
        return ThePlayer().GetTransform()->TransformPoint({right, 0.0f, ahead});
    }
    StandingEnemy& EnemyAt(const engine::Vec3& at, float hitPoints = 1e6f) {
        return AddStandingEnemy(Battle(), "E_" + std::to_string(++enemies), at, hitPoints);
    }
    WoodBoxScript& WoodBoxAt(const engine::Vec3& at, float hitPoints = 1000.0f) {
        return AddWoodBox(Battle(), "WoodBox_T" + std::to_string(++boxes), at, hitPoints);
    }
    // Touches the fire stick's centre (fire without turning) or lets go of it.
    void HoldFire(bool on) {
        const engine::Vec2 fire = ThePlayer().InputController()->ShootThumbCenterToScreen();
        if (on)
            runtime->input().TouchDown(1, fire);
        else
            runtime->input().TouchUp(1);
    }
    // The live objects of that name, not counting those destroyed at the end of this frame.
    int Count(std::string_view name) const {
        int count = 0;
        for (engine::Object* o : runtime->objects())
            count += o->name() == name && !o->destroyRequested();
        return count;
    }

private:
    int enemies = 0;
    int boxes = 0;
};

}  // namespace test_support
