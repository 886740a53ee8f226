#pragma once

namespace engine {
class ComponentKinds;
}

// The toolkit's behaviours that scenes and templates may name, with the fields they read.
void RegisterUikitKinds(engine::ComponentKinds& kinds);
