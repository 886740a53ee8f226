#pragma once
#include <string_view>

namespace engine {
class Object;
}

// The first object of that name in the current scene, active or not; one already being destroyed does not
// count. Null when there is none.
engine::Object* FindMenuObject(std::string_view name);

// The first step of every menu scene's root behaviour (not the logo screen's), run when the behaviour is
// created: makes sure that the two objects that outlive scene changes exist. "ResourceConfig" is
// instantiated from its template when missing. When "Music" is missing, the game core starts (GameApp
// Init) and "Music" is made: a looping source of the resource configuration's menu music, playing. Both
// are looked for among inactive objects too, so that a hidden one is never made twice.
void MenuBootstrap();
