#pragma once
#include <memory>

#include "core/AudioPlayer.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Handle.hpp"

namespace engine {
class ComponentKinds;
class Routine;
}  // namespace engine
class LoadingPanel;
class MapUIPanel;
class OptionsMenuUI;
class UIManager;

// The map screen on "MapUI": a loading panel for at least 3 s (none when the player comes from the
// armoury), then the fade from black and the map panel, with the options panel built hidden beside it.
// Unlike the start menu it takes touches whatever the fade.
class MapUI : public engine::Behaviour {
public:
    using Behaviour::Behaviour;
    ~MapUI() override;
    static void Register(engine::ComponentKinds& kinds);

    // The behaviour of the current scene's "MapUI"; null when there is none.
    static MapUI* GetInstance();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Null until the start routine has built them.
    OptionsMenuUI* GetOptionsMenuUI() const { return optionsUI.get(); }
    MapUIPanel* GetMapUI() const { return mapPanel.get(); }
    // "Button" and "Battle" from the child "Audio".
    Dreadkin::AudioPlayer& GetAudioPlayer() { return audioPlayer; }

    engine::Handle<UIManager> m_UIManager;  // a component of this object, made when the scene starts
    std::unique_ptr<MapUIPanel> mapPanel;
    std::unique_ptr<OptionsMenuUI> optionsUI;
    Dreadkin::AudioPlayer audioPlayer;
    std::unique_ptr<LoadingPanel> loadingPanel;
    float startTime = 0.0f;  // engine time when the scene started

private:
    engine::Routine LoadRoutine();
};
