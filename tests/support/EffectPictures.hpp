#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageCompare.hpp"
#include "Screenshots.hpp"
#include "engine/Object.hpp"
#include "engine/Renderer.hpp"
#include "engine/ScreenCapture.hpp"

namespace test_support {

// One frame drawn with an effect and without it: its renderers switched off for the second capture, so both
// pictures are of the same moment; `covered` is the rectangle of what the effect changes.
struct WithAndWithout {
    engine::Image shown, bare;
    engine::Rect covered;
};

// The screen now (`width` x `height`) with `effect` (its objects and their children), kept as `file`, and
// without it, kept as "bare_" `file`; the effect's renderers are switched back on after.
inline WithAndWithout DrawnWithAndWithout(engine::Runtime& runtime,
                                          const std::vector<engine::Object*>& effect, const std::string& file,
                                          int width, int height) {
    WithAndWithout pictures{CaptureAndKeep(runtime, file, width, height).image, {}, {}};
    std::vector<engine::Renderer*> hidden;
    for (engine::Object* o : effect)
        for (engine::Renderer* r : o->GetComponentsInChildren<engine::Renderer>())
            if (r->enabled()) {
                r->SetEnabled(false);
                hidden.push_back(r);
            }
    EXPECT_FALSE(hidden.empty()) << "the effect is drawn in " << file;
    pictures.bare = engine::CaptureScreen(runtime);
    for (engine::Renderer* r : hidden)
        r->SetEnabled(true);
    EXPECT_TRUE(engine::WritePng(pictures.bare, (ScreenshotFolder() / ("bare_" + file)).string()));
    pictures.covered = ChangedRegion(pictures.shown, pictures.bare);
    EXPECT_GT(pictures.covered.width, 0.0f) << "the effect shows in " << file;
    return pictures;
}

// DrawnWithAndWithout, measured: of the textured 16 x 16 tiles over the part of the view that the effect
// changes, the share that keep a third of their luminance spread.
inline double TextureKeptBehind(engine::Runtime& runtime, const std::vector<engine::Object*>& effect,
                                const std::string& file, int width, int height) {
    const WithAndWithout p = DrawnWithAndWithout(runtime, effect, file, width, height);
    return ShareOfTilesKeepingSpread(p.shown, p.bare, p.covered, 16, 1.0 / 3.0);
}

}  // namespace test_support
