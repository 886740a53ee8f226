#include "GameRegistration.hpp"

#include "DemoTicker.hpp"
#include "ads/AdsRegistration.hpp"
#include "battle/BattleRegistration.hpp"
#include "core/CoreRegistration.hpp"
#include "effects/EffectsRegistration.hpp"
#include "enemies/EnemiesRegistration.hpp"
#include "engine/Runtime.hpp"
#include "hud/HudRegistration.hpp"
#include "menus/MenusRegistration.hpp"
#include "uikit/UikitRegistration.hpp"
#include "waves/WavesRegistration.hpp"
#include "weapons/WeaponsRegistration.hpp"

namespace dreadkin_app {

void RegisterGame(engine::Runtime& runtime) {
    runtime.content()
        .Register<DemoTicker>("DemoTicker")
        .Field("degreesPerSecond", &DemoTicker::degreesPerSecond);
    RegisterUikitKinds(runtime.content());
    Dreadkin::RegisterCoreKinds(runtime.content());
    Dreadkin::LoadPhysicsLayers(runtime);
    Dreadkin::RegisterBattleKinds(runtime.content());
    Dreadkin::RegisterWeaponsKinds(runtime.content());
    Dreadkin::MapBattleInput(runtime.input());
    Dreadkin::RegisterEnemiesKinds(runtime.content());
    Dreadkin::RegisterWavesKinds(runtime.content());
    Dreadkin::RegisterEffectsKinds(runtime.content());
    Dreadkin::RegisterHudKinds(runtime.content());
    RegisterMenusKinds(runtime.content());
    RegisterAdsKinds(runtime.content());
    // The build order: "Startup" is the game's first scene, "1" the last.
    runtime.scenes().RegisterFile("Startup");
    runtime.scenes().RegisterFile("EngineDemo");
    runtime.scenes().RegisterFile("Dreadkin_Arena");
    runtime.scenes().RegisterFile("Dreadkin_Village");
    runtime.scenes().RegisterFile("Dreadkin_ParkingLot");
    runtime.scenes().RegisterFile("Dreadkin_Hospital");
    runtime.scenes().RegisterFile("Dreadkin_Tutorial");
    // After the battles, so that their build indexes stay as they were.
    RegisterMenuScenes(runtime.scenes());
    // Stand-ins of the scene-placed spawners: the endless arena, and the hospital held by proximity
    // triggers instead of the wave director. No screen leads there; --scene opens them.
    runtime.scenes().RegisterFile("Dreadkin_Endless");
    runtime.scenes().RegisterFile("Dreadkin_HospitalTriggers");
    // A stand-in without content for the scene an ad-layer button loads.
    runtime.scenes().RegisterFile("1");
}

std::string FirstSceneName() {
    return "Startup";
}

}  // namespace dreadkin_app
