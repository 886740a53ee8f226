/*
 * Makes the battle available to the rest of the program: its scene goes to GameApp, its behaviours
 * to the engine's kind table and its key bindings to the input system. Registration creates no
 * battle.
 */
#include "battle/BattleRegistration.hpp"

#include "battle/ClipNearScript.hpp"
#include "battle/DelayCameraDisplayScript.hpp"
#include "battle/GameScene.hpp"
#include "battle/GameScript.hpp"
#include "battle/PlayerSpawnScript.hpp"
#include "battle/ScreenBloodScript.hpp"
#include "battle/TPSSimpleCameraScript.hpp"
#include "battle/TopWatchingCameraScript.hpp"
#include "engine/Input.hpp"

namespace Dreadkin {

void RegisterBattleKinds(engine::ComponentKinds& kinds) {
    // GameScene is no behaviour kind, so it takes no `kinds`; it hands GameApp a factory instead.
    GameScene::RegisterWithApp();
    GameScript::Register(kinds);
    TPSSimpleCameraScript::Register(kinds);
    TopWatchingCameraScript::Register(kinds);
    ScreenBloodScript::Register(kinds);
    ClipNearScript::Register(kinds);
    DelayCameraDisplayScript::Register(kinds);
    PlayerSpawnScript::Register(kinds);
}

void MapBattleInput(engine::InputSystem& input) {
    input.MapButton("Fire1", "Space");
    input.MapButton("Weapon1", "1");
    input.MapButton("Weapon2", "2");
    input.MapButton("Weapon3", "3");
    input.MapAxis("Horizontal", "A", "D");
    input.MapAxis("Vertical", "S", "W");
}

}  // namespace Dreadkin
