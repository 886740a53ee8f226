#include "battle/GameScript.hpp"

#include "core/GameApp.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"

void GameScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<GameScript>("GameScript");
}

void GameScript::Start() {
    engine::Log("start");
    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    app.Init();
    app.CreateScene();
    lastUpdateTime = engine::Time::Now();
}

void GameScript::Update() {
    deltaTime += engine::Time::Delta();
    Dreadkin::GameApp::GetInstance().Loop(deltaTime);
    deltaTime = 0.0f;
}
