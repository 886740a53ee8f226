/*
 * Repeats in Awake the keep-alive call that MenuBootstrap makes itself.
 */
#include "menus/MenuMusicScript.hpp"

#include "engine/Object.hpp"

void MenuMusicScript::Awake() {
    engine::Object::DontDestroyOnLoad(&object());
}
