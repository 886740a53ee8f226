#pragma once

namespace engine {
class ComponentKinds;
}

// The behaviour kinds of the start-up, ad and promotion layer, by the names scenes use.
void RegisterAdsKinds(engine::ComponentKinds& kinds);
