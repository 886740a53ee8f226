#pragma once
#include <array>
#include <memory>

#include "core/AudioPlayer.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"
#include "gameui/UIPanel.hpp"
#include "uikit/UIContainer.hpp"

namespace engine {
class ComponentKinds;
}
class LoadingPanel;
class UIManager;

// The armoury hub, root behaviour of the scene "ArenaMenuUI": a loading panel for at least 1.5 s, then the
// hub panel and its three sub-screens (weapon upgrades, equipment, characters) by MenuName index, one shown
// at a time. It passes the frame's touches to its panels unless the review prompt is shown.
class ArenaMenuUI : public engine::Behaviour, public UIHandler {
public:
    static constexpr int kPanelCount = 4;

    using Behaviour::Behaviour;
    ~ArenaMenuUI() override;
    static void Register(engine::ComponentKinds& kinds);

    // The hub of the current scene's "ArenaMenuUI"; null when there is none.
    static ArenaMenuUI* GetInstance();

    void Awake() override;
    void Start() override;
    void Update() override;

    // The click of the sub-screens: the hub object's own sound source, while sound is on.
    static void PlayClickSound();
    // A sub-screen's way back: shows the hub panel again; nothing outside the hub.
    static void ShowHubPanel();

    // Null before the start routine has built the panels, and for an index outside 0..3.
    UIPanel* GetPanel(int panelID) const;
    Dreadkin::AudioPlayer& GetAudioPlayer() { return audioPlayer; }
    // Every panel handles its own controls.
    void HandleEvent(UIControl* /*control*/, int /*command*/, float /*wparam*/, float /*lparam*/) override {}

    engine::Handle<UIManager> m_UIManager;  // a component of this object, added when the scene starts
    std::array<std::unique_ptr<UIPanel>, kPanelCount> panels;
    Dreadkin::AudioPlayer audioPlayer;
    std::unique_ptr<LoadingPanel> loadingPanel;
    // Clock time when the scene started.
    float startTime = 0.0f;

private:
    engine::Routine StartUp();
    void BuildPanels();
};
