/*
 * Creates the objects that menu scenes share, using a lookup by name to avoid duplicates. The
 * resource configuration comes first, because the music's clip is read from it.
 */
#include "menus/MenuBootstrap.hpp"

#include <string_view>

#include "core/GameApp.hpp"
#include "core/ResourceConfigScript.hpp"
#include "engine/Audio.hpp"
#include "engine/Object.hpp"
#include "engine/Resources.hpp"
#include "engine/Runtime.hpp"
#include "menus/MenuMusicScript.hpp"

namespace {
constexpr engine::Vec3 kMusicPosition{0, 1, -10};
}  // namespace

// An object waiting for destruction can still be listed; skipping it lets a new "Music" be made
// after a map press destroyed the old one.
engine::Object* FindMenuObject(std::string_view name) {
    for (engine::Object* object : engine::Runtime::Current().objects())
        if (object->name() == name && !object->destroyRequested()) return object;
    return nullptr;
}

void MenuBootstrap() {
    if (!FindMenuObject("ResourceConfig")) {
        if (engine::Object* copy =
                engine::Object::Instantiate(engine::Resources::GetTemplate("ResourceConfig"))) {
            // Gives the copy exactly the name looked up above; otherwise the next menu scene might
            // not find it and would add another.
            copy->SetName("ResourceConfig");
            engine::Object::DontDestroyOnLoad(copy);
        }
    }
    if (FindMenuObject("Music")) return;

    Dreadkin::GameApp& app = Dreadkin::GameApp::GetInstance();
    // Runs only when "Music" is missing, so not on every menu scene.
    app.Init();
    engine::Object* music = engine::Object::Create("Music");
    engine::Object::DontDestroyOnLoad(music);
    music->transform().SetPosition(kMusicPosition);
    auto* source = music->AddComponent<engine::AudioSource>();
    const ResourceConfigScript* config = app.GetResourceConfig();
    source->clip = config ? config->menuAudio : nullptr;
    music->AddComponent<MenuMusicScript>();
    source->loop = true;
    source->bypassEffects = true;
    source->rolloffMode = engine::AudioRolloffMode::Linear;
    source->Play();
}
