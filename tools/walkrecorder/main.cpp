// Plays the front-end walk with a scripted player that looks at the game as it goes, and writes the touches
// it made as an input script that the executable replays exactly:
//   dreadkin_walkrecorder <output script>
//   dreadkin_walkrecorder --arena <output script>    (level 1 of the arena alone: arena-level1.txt)
// The walk: start-up, the start menu's START, the map screen's infected map 0, the tutorial (a new game goes
// there first), level 1 of the arena fought with the two sticks and a turning finger, won, the map screen
// again, its shop button into the armoury, ARMORY, the MP5 scrolled to the centre, one damage upgrade
// bought, back to the hub and through its battle button to the map screen once more. The run is the
// executable's default one (960 x 640, seed 0, 1/60 s frames), so the script is only valid for the game as it
// was recorded; record it again when the front end or the battle changes.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "GameRegistration.hpp"
#include "battle/GameScene.hpp"
#include "battle/InputController.hpp"
#include "battle/Player.hpp"
#include "core/Constants.hpp"
#include "core/GameApp.hpp"
#include "core/GameState.hpp"
#include "core/Weapon.hpp"
#include "effects/FadeAnimationScript.hpp"
#include "enemies/Enemy.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/Physics.hpp"
#include "engine/Runtime.hpp"
#include "engine/Scenes.hpp"
#include "engine/Transform.hpp"
#include "gameui/GameDialog.hpp"
#include "hud/GameUIScript.hpp"
#include "hud/TutorialScript.hpp"
#include "menus/ArenaMenuPanel.hpp"
#include "menus/ArenaMenuUI.hpp"
#include "menus/MapUI.hpp"
#include "menus/MapUIPanel.hpp"
#include "menus/MenuName.hpp"
#include "menus/StartMenuUIScript.hpp"
#include "menus/WeaponUpgradeUI.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 600;
constexpr int kMoveFinger = 0;
constexpr int kFireFinger = 1;
constexpr int kTurnFinger = 2;
constexpr int kTapFinger = 5;
constexpr float kDegreesPerPixel = 0.54f;

// Touches go to the game and to the script alike, at whole pixels, each at the middle of its frame.
class Recorder {
public:
    explicit Recorder(engine::Runtime& rt) : rt_(rt) {}

    void Down(int finger, Vec2 at) {
        at = Whole(at);
        rt_.input().TouchDown(finger, at);
        Emit(fmt::format("down {} {} {}", finger, at.x, at.y));
        held_[finger] = at;
    }
    void Move(int finger, Vec2 at) {
        at = Whole(at);
        if (held_[finger] == at) return;
        rt_.input().TouchMove(finger, at);
        Emit(fmt::format("move {} {} {}", finger, at.x, at.y));
        held_[finger] = at;
    }
    void Up(int finger) {
        if (!IsDown(finger)) return;
        rt_.input().TouchUp(finger);
        Emit(fmt::format("up {}", finger));
        held_[finger] = {-1, -1};
    }
    bool IsDown(int finger) const { return held_[finger].x >= 0; }
    Vec2 At(int finger) const { return held_[finger]; }
    void Comment(const std::string& text) { lines_.push_back("# " + text); }

    void Step() {
        rt_.Step(kDt);
        ++frame_;
    }
    int frame() const { return frame_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    static Vec2 Whole(Vec2 p) { return {std::round(p.x), std::round(p.y)}; }
    void Emit(const std::string& event) {
        lines_.push_back(fmt::format("{:.4f} {}", (static_cast<float>(frame_) + 0.5f) * kDt, event));
    }

    engine::Runtime& rt_;
    int frame_ = 0;
    Vec2 held_[8] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    std::vector<std::string> lines_;
};

Dreadkin::GameScene* Battle() {
    return Dreadkin::GameScene::Current();
}

Dreadkin::Player* ThePlayer() {
    Dreadkin::GameScene* scene = Battle();
    return scene ? scene->GetPlayer() : nullptr;
}

// The horizontal angle in degrees from where the camera looks to `target`, positive to the right.
float Bearing(const Vec3& target) {
    const engine::Object* eyeHolder = engine::Object::Find("Main Camera");
    if (!eyeHolder) return 0.0f;
    const engine::Transform& eye = eyeHolder->transform();
    const Vec3 f = eye.forward();
    const Vec3 d = target - eye.position();
    return std::atan2(f.z * d.x - f.x * d.z, f.x * d.x + f.z * d.z) * 57.29578f;
}

class Walker {
public:
    explicit Walker(engine::Runtime& rt) : rt_(rt), rec_(rt) {}

    bool Run() {
        rt_.LoadSceneNow(dreadkin_app::FirstSceneName());
        int mapVisits = 0;
        std::string last;
        while (rec_.frame() < kMaxFrames) {
            RunNextFrameActions();
            const std::string scene = engine::Scenes::ActiveName();
            if (scene != last) {
                rec_.Comment(fmt::format("{:.2f} s: {}", rec_.frame() * kDt, scene));
                ReleaseAll();
                tapped_ = false;
                if (scene == "MapUI") ++mapVisits;
                last = scene;
            }
            if (scene == "StartMenuUI") StartMenu();
            if (scene == "MapUI") {
                if (mapVisits == 2) Shop();
                if (mapVisits == 3 && Map()) {
                    // The map panel is built again: the walk is over. A tap on the bare town, which does
                    // nothing, marks the end, so that the replay runs this far.
                    Tap({480, 100});
                    rec_.Step();
                    RunNextFrameActions();
                    rec_.Step();
                    return true;
                }
                if (mapVisits == 1) PickMap();
            }
            if (scene == "Dreadkin_Tutorial") Tutorial();
            if (scene == "Dreadkin_Arena") Arena();
            if (scene == "ArenaMenuUI") Armoury();
            rec_.Step();
        }
        std::fprintf(stderr, "walkrecorder: the walk did not end in %d frames (in %s)\n", kMaxFrames,
                     last.c_str());
        return false;
    }

    // Level 1 of the arena alone, as `--scene Dreadkin_Arena` plays it, until the won battle has led to the
    // map screen; the waves and rounds are marked when their log lines come. Answers the frames the run
    // needs (half a second past the map screen's first line), or 0 when the level was not won.
    int RunArena() {
        std::vector<std::string> marks;
        bool mapScreen = false;
        rt_.log().SetOutput([&](std::string_view line) {
            std::fprintf(stdout, "%.*s\n", static_cast<int>(line.size()), line.data());
            if (line.starts_with("Wave ") || line.starts_with("Round ")) marks.emplace_back(line);
            if (line.starts_with("Map screen")) mapScreen = true;
        });
        rt_.LoadSceneNow("Dreadkin_Arena");
        int frames = 0;
        while (rec_.frame() < kMaxFrames && !mapScreen) {
            RunNextFrameActions();
            if (engine::Scenes::ActiveName() == "Dreadkin_Arena")
                Arena();
            else
                ReleaseAll();
            rec_.Step();
            for (const std::string& mark : marks)
                rec_.Comment(fmt::format("{:.1f} s: {}", rec_.frame() * kDt, mark));
            marks.clear();
        }
        rt_.log().SetOutput(nullptr);
        if (mapScreen)
            frames = rec_.frame() + 30;
        else
            std::fprintf(stderr, "walkrecorder: level 1 was not won in %d frames\n", kMaxFrames);
        return frames;
    }

    const std::vector<std::string>& lines() const { return rec_.lines(); }

private:
    void ReleaseAll() {
        for (int finger : {kMoveFinger, kFireFinger, kTurnFinger, kTapFinger})
            rec_.Up(finger);
        nextFrame_.clear();
    }
    // Down now, up in the next frame.
    void Tap(Vec2 at) {
        rec_.Down(kTapFinger, at);
        nextFrame_.push_back([this] { rec_.Up(kTapFinger); });
    }
    void RunNextFrameActions() {
        std::vector<std::function<void()>> due = std::move(nextFrame_);
        nextFrame_.clear();
        for (auto& action : due)
            action();
    }

    MapUIPanel* Map() {
        MapUI* screen = MapUI::GetInstance();
        return screen ? screen->GetMapUI() : nullptr;
    }

    void StartMenu() {
        const engine::Object* holder = engine::Object::Find("StartMenuUI");
        const auto* menu = holder ? holder->GetComponent<StartMenuUIScript>() : nullptr;
        const FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
        if (tapped_ || !menu || !menu->m_UIManager || (fade && !fade->FadeOutComplete())) return;
        Tap(menu->continueButton.GetRect().center());
        tapped_ = true;
    }

    void PickMap() {
        MapUIPanel* map = Map();
        if (tapped_ || !map || !map->mapButtons[0].GetEnable()) return;
        Tap(map->mapButtons[0].GetRect().center());
        tapped_ = true;
    }

    void Shop() {
        MapUIPanel* map = Map();
        if (tapped_ || !map) return;
        // The shop button sticks out of the bottom edge: touched where it shows.
        const engine::Rect button = map->shopButton.GetRect();
        Tap({button.center().x, std::max(button.yMin(), 0.0f) + 10});
        tapped_ = true;
    }

    // The armoury: ARMORY, the MP5 dragged to the centre of the scroller, its damage upgraded once, back
    // to the hub and through the battle button.
    void Armoury() {
        ArenaMenuUI* hub = ArenaMenuUI::GetInstance();
        auto* panel = hub ? static_cast<ArenaMenuPanel*>(hub->GetPanel(MenuName::ARENA)) : nullptr;
        auto* upgrade = hub ? static_cast<WeaponUpgradeUI*>(hub->GetPanel(MenuName::UPGRADE)) : nullptr;
        const FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
        if (!panel || !upgrade || (fade && !fade->FadeOutComplete())) return;
        const Dreadkin::Weapon* mp5 = Weapon("MP5");
        ++stageFrames_;
        switch (armouryStage_) {
            case 0:
                if (!panel->GetVisible()) return;
                Tap(panel->upgradeButton.GetRect().center());
                break;
            case 1:
                if (!upgrade->GetVisible()) return;
                rec_.Down(kTurnFinger, {250, 300});
                break;
            case 2:
                // Up by a little more than one icon's spacing, slowing down at the end so that the list
                // stops rather than coasts on when the finger lifts: the MP5 snaps to the centre.
                if (rec_.At(kTurnFinger).y < 390) {
                    rec_.Move(kTurnFinger,
                              rec_.At(kTurnFinger) + Vec2(0, rec_.At(kTurnFinger).y < 380 ? 10 : 5));
                    return;
                }
                rec_.Up(kTurnFinger);
                break;
            case 3:
                if (!mp5 || upgrade->SelectedWeapon() != mp5 || stageFrames_ < 30) return;
                Tap(upgrade->upgradeButton.GetRect().center());
                break;
            case 4:
                if (!mp5 || mp5->DamageLevel() == 0) return;
                Tap(upgrade->returnButton.GetRect().center() + Vec2(0, 6));
                break;
            case 5:
                if (!panel->GetVisible()) return;
                // The battle button sticks out of the bottom-left corner.
                Tap({60, 30});
                break;
            default:
                return;
        }
        ++armouryStage_;
        stageFrames_ = 0;
    }

    static const Dreadkin::Weapon* Weapon(const std::string& name) {
        for (const auto& w : Dreadkin::GameApp::GetInstance().GetGameState().GetWeapons())
            if (w->Name() == name) return w.get();
        return nullptr;
    }

    void Tutorial() {
        engine::Object* holder = engine::Object::Find("Tutorial");
        TutorialScript* tutorial = holder ? holder->GetComponent<TutorialScript>() : nullptr;
        GameUIScript* hud = GameUIScript::GetGameUIScript();
        const FadeAnimationScript* fade = FadeAnimationScript::GetInstance();
        Dreadkin::Player* player = ThePlayer();
        if (!tutorial || !tutorial->Bound() || !hud || !hud->UiInited() || !player ||
            (fade && !fade->FadeOutComplete()))
            return;
        const int step = tutorial->currentStepNum + 1;
        if (step != lastStep_) {
            ReleaseAll();
            lastStep_ = step;
            stepFrames_ = 0;
            return;
        }
        ++stepFrames_;
        Dreadkin::InputController* input = player->InputController();
        GameDialog* dialog = hud->GetDialog();
        switch (step) {
            case 1:
            case 3:
            case 5:
            case 7:
            case 9:
                if (dialog && dialog->GetVisible() && stepFrames_ == 2)
                    Tap(dialog->GetBackground().GetRect().center());
                break;
            case 2:
                if (stepFrames_ == 1) rec_.Down(kMoveFinger, input->ThumbCenterToScreen());
                if (stepFrames_ == 2) rec_.Move(kMoveFinger, input->ThumbCenterToScreen() + Vec2(0, 80));
                break;
            case 4:
                if (stepFrames_ == 1) rec_.Down(kTurnFinger, {480, 420});
                if (stepFrames_ > 1) rec_.Move(kTurnFinger, rec_.At(kTurnFinger) + Vec2(6, 0));
                break;
            case 6:
            case 8: {
                if (stepFrames_ == 1) {
                    rec_.Down(kTurnFinger, {480, 420});
                    rec_.Down(kFireFinger, input->ShootThumbCenterToScreen());
                    break;
                }
                const engine::Object* target = nullptr;
                if (step == 6) {
                    target = engine::Object::Find("WoodBox");
                } else if (Dreadkin::GameScene* scene = Battle()) {
                    if (!scene->GetEnemies().empty())
                        target = engine::Object::Find(scene->GetEnemies().begin()->first);
                }
                if (target) SlideToward(target->transform().position());
                break;
            }
            default:
                break;
        }
    }

    void SlideToward(const Vec3& target) {
        const float dx = std::clamp(Bearing(target) / kDegreesPerPixel, -8.0f, 8.0f);
        if (std::fabs(dx) < 0.5f) return;
        rec_.Move(kTurnFinger, rec_.At(kTurnFinger) + Vec2(dx, 0));
    }

    Dreadkin::Enemy* NearestEnemy(const Vec3& from) {
        Dreadkin::GameScene* scene = Battle();
        if (!scene) return nullptr;
        Dreadkin::Enemy* nearest = nullptr;
        float best = 1e9f;
        for (const auto& [name, entry] : scene->GetEnemies()) {
            auto* enemy = dynamic_cast<Dreadkin::Enemy*>(entry.get());
            if (!enemy || enemy->HP() <= 0.0f) continue;
            if (enemy->GetState() == Dreadkin::Enemy::GRAVEBORN_STATE ||
                enemy->GetState() == Dreadkin::Enemy::DEAD_STATE)
                continue;
            const float d = engine::Vector3::SqrMagnitude(enemy->GetPosition() - from);
            if (d < best) {
                best = d;
                nearest = enemy;
            }
        }
        return nearest;
    }

    void Arena() {
        Dreadkin::GameScene* scene = Battle();
        Dreadkin::Player* player = ThePlayer();
        GameUIScript* hud = GameUIScript::GetGameUIScript();
        if (!scene || !player || !hud || !hud->UiInited()) return;
        if (scene->PlayingState() != Dreadkin::PlayingState::GamePlaying) {
            ReleaseAll();
            return;
        }
        Dreadkin::InputController* input = player->InputController();
        const Vec3 at = player->GetTransform()->position();
        Dreadkin::Enemy* enemy = NearestEnemy(at);
        if (!enemy) {
            ReleaseAll();
            return;
        }
        Vec3 to = enemy->GetPosition() - at;
        to.y = 0.0f;
        const float distance = engine::Vector3::Magnitude(to);
        const float bearing = Bearing(enemy->GetPosition() + Vec3(0, 1, 0));

        // Too close to be shot: step back along the line of sight.
        if (distance < 3.0f) {
            if (!rec_.IsDown(kMoveFinger))
                rec_.Down(kMoveFinger, input->ThumbCenterToScreen());
            else
                rec_.Move(kMoveFinger, input->ThumbCenterToScreen() + Vec2(0, -80));
        } else {
            rec_.Up(kMoveFinger);
        }
        if (std::fabs(bearing) > 1.5f) {
            if (!rec_.IsDown(kTurnFinger)) {
                rec_.Down(kTurnFinger, {480, 420});
            } else {
                const float dx = std::clamp(bearing / kDegreesPerPixel, -8.0f, 8.0f);
                Vec2 next = rec_.At(kTurnFinger) + Vec2(dx, 0);
                // Keep the finger on the screen's turning half.
                if (next.x < 300 || next.x > 700) {
                    rec_.Up(kTurnFinger);
                } else {
                    rec_.Move(kTurnFinger, next);
                }
            }
        } else {
            rec_.Up(kTurnFinger);
        }
        const bool inSight =
            !engine::Physics::Raycast(at + Vec3(0, 1, 0), to, distance, 1 << Dreadkin::PhysicsLayer::WALL);
        if (std::fabs(bearing) < 6.0f && distance < 30.0f && inSight) {
            if (!rec_.IsDown(kFireFinger)) rec_.Down(kFireFinger, input->ShootThumbCenterToScreen());
        } else {
            rec_.Up(kFireFinger);
        }
    }

    engine::Runtime& rt_;
    Recorder rec_;
    std::vector<std::function<void()>> nextFrame_;
    bool tapped_ = false;
    int lastStep_ = 0;
    int stepFrames_ = 0;
    int armouryStage_ = 0;
    int stageFrames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const bool arena = argc == 3 && std::string_view(argv[1]) == "--arena";
    if (argc != 2 && !arena) {
        std::fprintf(stderr, "usage: dreadkin_walkrecorder [--arena] <output script>\n");
        return 2;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "dreadkin-walkrecorder";
    std::filesystem::remove_all(data);
    bool done = false;
    // The runtime writes its settings when it ends: the data folder goes only after it.
    {
        engine::RuntimeOptions options;
        options.dataRoot = data.string();
        engine::Runtime runtime(options);
        dreadkin_app::RegisterGame(runtime);
        Walker walker(runtime);
        const int arenaFrames = arena ? walker.RunArena() : 0;
        done = arena ? arenaFrames > 0 : walker.Run();
        std::ofstream out(argv[argc - 1]);
        if (arena) {
            out << "# Level 1 of the arena, played through: the soldier stands where the battle puts him and "
                   "fights "
                   "with\n"
                   "# both thumbs. Finger 1 holds the fire stick (lower right), finger 2 swipes across the "
                   "screen "
                   "to turn\n"
                   "# (about half a degree a pixel; the trigger is let go while it turns), finger 0 pulls "
                   "the "
                   "move "
                   "stick\n"
                   "# (lower left) back to step away from a zombie too close to shoot. Recorded by\n"
                   "# tools/walkrecorder --arena; the marked times are when the waves and rounds begin.\n"
                << fmt::format(
                       "#   dreadkin --scene Dreadkin_Arena --input assets/input/arena-level1.txt --frames "
                       "{}\n",
                       arenaFrames);
        } else {
            out << "# The front-end walk from the first scene: START on the start menu, the infected map 0 "
                   "on "
                   "the "
                   "map\n"
                   "# screen, the tutorial of a new game (tap the dialog, walk into the light, look at the "
                   "box, "
                   "shoot it,\n"
                   "# shoot the zombie), level 1 of the arena fought with the move stick (finger 0), the "
                   "fire "
                   "stick\n"
                   "# (finger 1) and a turning finger (2), won, the map screen of mission 2, its shop button "
                   "into "
                   "the\n"
                   "# armoury, ARMORY, the MP5 dragged to the centre (finger 2), one damage upgrade bought, "
                   "back "
                   "to the\n"
                   "# hub and through its battle button to the map screen again. Finger 5 taps the buttons. "
                   "Recorded\n"
                   "# by tools/walkrecorder; the marked times are when each scene began.\n"
                   "#   dreadkin --input assets/input/front-end-walk.txt\n";
        }
        for (const std::string& line : walker.lines())
            out << line << '\n';
    }
    std::filesystem::remove_all(data);
    return done ? 0 : 1;
}
