/*
 * Holds what the tutorial steps do. Talking steps switch the input off and show a text, and the
 * dialog's OK moves the tutorial on. Acting steps switch on the input they need and test the world
 * every frame until the task is done. Steps hand things on through the names of scene objects: the
 * first makes "Halo" for the second to find, and "WoodBox" and "Arrow" serve several of the later
 * ones. StartStep must have bound a step before it can move the tutorial on.
 */
#include "hud/TutorialSteps.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "battle/GameScene.hpp"
#include "battle/InputController.hpp"
#include "battle/Player.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/GameTypes.hpp"
#include "core/ResourceConfigScript.hpp"
#include "enemies/Zombie.hpp"
#include "engine/Content.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Scenes.hpp"
#include "engine/Transform.hpp"
#include "gameui/GameDialog.hpp"
#include "hud/GameUIScript.hpp"
#include "hud/TutorialScript.hpp"
#include "waves/ItemScript.hpp"

namespace {
// tan 55 degrees: the box lies within 35 degrees of straight ahead when |z| exceeds this times |x|.
constexpr float kAheadRatio = 1.4281479f;
constexpr float kHaloDistance = 15.0f;
constexpr float kArrowDistance = 2.0f;
constexpr float kArrowHighPos = 2.2f;
constexpr float kArrowLowPos = 2.0f;
const engine::Vec3 kZombieSpawn{26.7f, 10000.0f, 0.17f};

// Sets the three switches together, so that nothing is left over from the step before; without a
// controller it does nothing.
void SetInput(Dreadkin::Player& player, bool move, bool turn, bool shoot) {
    Dreadkin::InputController* input = player.InputController();
    if (!input) return;
    input->SetEnableMoveInput(move);
    input->SetEnableTurningAround(turn);
    input->SetEnableShootingInput(shoot);
}
}  // namespace

void TutorialStepScript::SetGameGUI(GameUIScript* gui) {
    guis = gui;
}

void TutorialStepScript::Bind(TutorialScript& tutorial) {
    ts = &tutorial;
}

// Runs the next step's StartStep before it returns, so callers finish their own work first and
// call this last. Before Bind the handle is empty and nothing happens.
void TutorialStepScript::GoToNextStep() {
    if (TutorialScript* tutorial = ts.get()) tutorial->GoToNextStep();
}

ITutorialGameUI* TutorialStepScript::Gui() const {
    return guis.get();
}

GameDialog* TutorialStepScript::Dialog() const {
    GameUIScript* hud = guis.get();
    return hud ? hud->GetDialog() : nullptr;
}

void TalkingStepScript::StartStep(TutorialScript& tutorial, Dreadkin::Player& player) {
    Bind(tutorial);
    SetInput(player, false, false, false);
    if (Dreadkin::InputController* input = player.InputController()) input->SetCameraRotation({0, 0});
    if (ITutorialGameUI* gui = Gui()) gui->EnableTutorialOKButton(true);
    if (GameDialog* dialog = Dialog()) {
        dialog->SetText(Text());
        dialog->Show();
    }
}

void TalkingStepScript::OK(Dreadkin::Player& /*player*/) {
    GoToNextStep();
}

// The concrete step chooses the switches: {true, false, false} in step 2 lets the player walk but
// not turn or shoot. The OK button goes off because these steps end by their own test and inherit
// an OK that does nothing.
void ActingStepScript::StartStep(TutorialScript& tutorial, Dreadkin::Player& player) {
    Bind(tutorial);
    const InputOn on = Input();
    SetInput(player, on.move, on.turn, on.shoot);
    if (ITutorialGameUI* gui = Gui()) gui->EnableTutorialOKButton(false);
}

void Step1Script::StartStep(TutorialScript& tutorial, Dreadkin::Player& player) {
    const ResourceConfigScript* rc = Dreadkin::GameApp::GetInstance().GetResourceConfig();
    const engine::Transform* body = player.GetTransform();
    if (rc && rc->halo && body) {
        // The point is given in the player's own frame, so the circle lies ahead of wherever the
        // body faces.
        engine::Object* halo = engine::Object::Instantiate(
            rc->halo, body->TransformPoint({0, 0, kHaloDistance}), engine::Quaternion::Euler(90, 0, 0));
        // Step2Script finds the circle by this name.
        if (halo) halo->SetName("Halo");
    } else {
        engine::Log("Step1Script: no halo template or player, the circle of light is not placed");
    }
    TalkingStepScript::StartStep(tutorial, player);
}

void Step1Script::UpdateTutorialStep(float /*deltaTime*/, Dreadkin::Player& /*player*/) {
    // Repeated every frame, so that the button comes back if something has switched it off since
    // StartStep.
    if (ITutorialGameUI* gui = Gui()) gui->EnableTutorialOKButton(true);
}

const char* Step1Script::Text() const {
    return "\nUSE THE LEFT JOYSTICK TO WALK AROUND. GO AHEAD AND WALK INTO THE CIRCLE OF PULSATING LIGHT.";
}

void Step2Script::StartStep(TutorialScript& tutorial, Dreadkin::Player& player) {
    // Looked up once, before the input is opened; it stays null if step 1 placed no circle.
    halo = engine::Object::Find("Halo");
    ActingStepScript::StartStep(tutorial, player);
}

void Step2Script::UpdateTutorialStep(float /*deltaTime*/, Dreadkin::Player& player) {
    engine::Object* circle = halo.get();
    const engine::Transform* body = player.GetTransform();
    if (!body) return;
    // Without a circle there is nowhere to walk to: the step moves on.
    if (circle && engine::Vector3::SqrMagnitude(circle->transform().position() - body->position()) >= 1.0f)
        return;
    // Reached when the player is less than 1 unit from the circle, height included: offsets of 0.6
    // along x and z give 0.72 and pass, 0.8 along both gives 1.28 and does not.
    if (circle) engine::Object::Destroy(circle);
    engine::Object* arrow = engine::Object::Find("Arrow");
    engine::Object* box = engine::Object::Find("WoodBox");
    if (arrow && box) {
        // The offset is in the box's frame, so the arrow's place follows the way the box is
        // turned.
        arrow->transform().SetPosition(box->transform().TransformPoint({0, 0, kArrowDistance}));
        if (auto* bob = arrow->GetComponent<ItemScript>()) {
            bob->HighPos = kArrowHighPos;
            bob->LowPos = kArrowLowPos;
        }
    }
    GoToNextStep();
}

const char* Step3Script::Text() const {
    return "\nTAP AND SLIDE ON THE SCREEN TO ADJUST YOUR LINE OF SIGHT, THEN AIM AT THE BOX IN FRONT OF YOU.";
}

void Step4Script::UpdateTutorialStep(float /*deltaTime*/, Dreadkin::Player& player) {
    const engine::Transform* body = player.GetTransform();
    if (!body) return;
    // Without a box there is nothing to aim at: the step moves on.
    if (const engine::Object* box = engine::Object::Find("WoodBox")) {
        // In the player's frame z is ahead and x is sideways; height plays no part. With x = 2 the
        // bound is about 2.86, so z = 3 passes and z = 2.5 does not. A box behind has a negative z
        // and fails.
        const engine::Vec3 p = body->InverseTransformPoint(box->transform().position());
        // |z / x| > tan 55 without the division, so that a box straight ahead (x = 0) counts.
        if (!(p.z > 0.0f && std::fabs(p.z) > kAheadRatio * std::fabs(p.x))) return;
    }
    GoToNextStep();
}

void Step4Script::EndStep(Dreadkin::Player& player) {
    if (Dreadkin::InputController* input = player.InputController()) input->SetCameraRotation({0, 0});
}

const char* Step5Script::Text() const {
    return "\nOK, NOW YOU'RE READY TO TRY USING YOUR WEAPON. USE THE RIGHT JOYSTICK TO AIM AT AND SHOOT THE "
           "BOX IN FRONT OF YOU.";
}

void Step6Script::UpdateTutorialStep(float /*deltaTime*/, Dreadkin::Player& /*player*/) {
    // The box counts as shot once no object of that name is found, so the step also passes at once
    // if there was none to begin with.
    if (engine::Object::Find("WoodBox")) return;
    if (engine::Object* arrow = engine::Object::Find("Arrow")) arrow->SetActiveRecursively(false);
    GoToNextStep();
}

const char* Step7Script::Text() const {
    return "\nALRIGHT, NOW THAT YOU'VE GOT DOWN THE BASICS, TRY SHOOTING THE ZOMBIE IN FRONT OF YOU.";
}

// Puts the zombie into the battle's enemy map before the first update, which would otherwise find
// the map empty and end the step.
void Step8Script::StartStep(TutorialScript& tutorial, Dreadkin::Player& player) {
    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    const ResourceConfigScript* rc = app.GetResourceConfig();
    Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    const engine::Template* recipe =
        rc ? rc->enemy[static_cast<std::size_t>(Dreadkin::EnemyType::E_ZOMBIE)] : nullptr;
    if (recipe && scene) {
        engine::Object* body =
            engine::Object::Instantiate(recipe, kZombieSpawn, engine::Quaternion::Identity);
        // The object, the zombie and the key in the enemy map all share this name, a fixed prefix
        // followed by the battle's next enemy number.
        body->SetName(std::string(Dreadkin::ConstData::ENEMY_NAME) + std::to_string(scene->GetNextEnemyID()));
        auto zombie = std::make_shared<Dreadkin::Zombie>();
        zombie->Init(body);
        zombie->SetEnemyType(Dreadkin::EnemyType::E_ZOMBIE);
        zombie->SetName(body->name());
        scene->GetEnemies()[body->name()] = std::move(zombie);
    } else {
        engine::Log("Step8Script: no zombie template or battle, no zombie comes");
    }
    ActingStepScript::StartStep(tutorial, player);
}

void Step8Script::UpdateTutorialStep(float /*deltaTime*/, Dreadkin::Player& /*player*/) {
    Dreadkin::GameScene* scene = Dreadkin::GameScene::Current();
    // Any enemy in the map holds the step, not just the one made here; without a battle the step
    // moves on.
    if (scene && !scene->GetEnemies().empty()) return;
    GoToNextStep();
}

const char* Step9Script::Text() const {
    return "\nCONGRATS! YOU'VE COMPLETED THE MURKHOLLOW BOOTCAMP! READY TO GO INTO BATTLE?";
}

// Does not call the base's OK, as no step follows this one. The flag is cleared before Save so
// that the stored progress no longer counts as a first game, and the scene change comes last.
void Step9Script::OK(Dreadkin::Player& /*player*/) {
    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    app.GetGameState().SetFirstTimeGame(false);
    app.Save();
    engine::Scenes::Load(Dreadkin::SceneName::SCENE_ARENA);
}

void RegisterTutorialSteps(engine::ComponentKinds& kinds) {
    kinds.Register<Step1Script>("Step1Script");
    kinds.Register<Step2Script>("Step2Script");
    kinds.Register<Step3Script>("Step3Script");
    kinds.Register<Step4Script>("Step4Script");
    kinds.Register<Step5Script>("Step5Script");
    kinds.Register<Step6Script>("Step6Script");
    kinds.Register<Step7Script>("Step7Script");
    kinds.Register<Step8Script>("Step8Script");
    kinds.Register<Step9Script>("Step9Script");
}
