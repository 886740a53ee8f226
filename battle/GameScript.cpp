/*
 * Hands the battle to the GameApp singleton: start-up initialises the app, gives it this behaviour
 * and has it create the scene, and each later frame passes the elapsed time to its loop.
 */
#include "battle/GameScript.hpp"

#include "core/GameApp.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Time.hpp"

void GameScript::Register(engine::ComponentKinds& kinds) {
    kinds.Register<GameScript>("GameScript");
}

void GameScript::Start() {
    engine::Log("start");
    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    app.Init();
    // Done before CreateScene; without such an object the app gets null.
    engine::Object* holder = engine::Object::Find("GameApp");
    app.SetGameScript(holder ? holder->GetComponent<GameScript>() : nullptr);
    app.CreateScene();
    lastUpdateTime = engine::Time::Now();
}

void GameScript::Update() {
    deltaTime += engine::Time::Delta();
    Dreadkin::GameApp::GetInstance().Loop(deltaTime);
    deltaTime = 0.0f;
}
