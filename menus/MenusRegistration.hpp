#pragma once

namespace engine {
class ComponentKinds;
class SceneManager;
}  // namespace engine

// The front end's behaviour kinds, by the names scenes use.
void RegisterMenusKinds(engine::ComponentKinds& kinds);
// The menu scenes, read from their files under assets/scenes when they load.
void RegisterMenuScenes(engine::SceneManager& scenes);
