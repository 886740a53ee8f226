#include "ads/yinliang.hpp"

#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "engine/Audio.hpp"
#include "engine/Content.hpp"
#include "engine/Input.hpp"
#include "engine/Log.hpp"

void yinliang::Register(engine::ComponentKinds& kinds) {
    kinds.Register<yinliang>("yinliang");
}

void yinliang::Update() {
    engine::AudioListener::SetVolume(0.2f);
    // Escape would release a locked mouse cursor; the headless platform has no cursor to release.
    if (engine::Input::GetKeyUp("F1")) {
        engine::Log("aaaaaaaaaaaaa");
        Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
        app.GetGameState().AddCash(100000);
        app.Save();
    }
}
