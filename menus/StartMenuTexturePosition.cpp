/*
 * Serves the StartMenu rectangles from one set of constants: the constructor scales them for
 * drawing, and Layout lists them under their names. A new picture needs a constant, a member, an
 * initialiser and a Layout entry.
 */
#include "menus/StartMenuTexturePosition.hpp"

#include "core/AutoRect.hpp"
#include "gameui/ScaledTable.hpp"

namespace {
constexpr engine::Rect kBackground{0, 0, 960, 640};
// The four button pictures share a row directly under the 640-high background, each 104 wide, so
// they start at x 0, 104, 208 and 312.
constexpr engine::Rect kAcheivementButtonNormal{0, 640, 104, 60};
constexpr engine::Rect kAcheivementButtonPressed{104, 640, 104, 60};
constexpr engine::Rect kLeaderBoardsButtonNormal{208, 640, 104, 60};
constexpr engine::Rect kLeaderBoardsButtonPressed{312, 640, 104, 60};
}  // namespace

const StartMenuTexturePosition& StartMenuTexturePosition::Get() {
    return ScaledTable<StartMenuTexturePosition>();
}

StartMenuTexturePosition::StartMenuTexturePosition()
    : Background(Dreadkin::AutoRect::AutoTex(kBackground)),
      AcheivementButtonNormal(Dreadkin::AutoRect::AutoTex(kAcheivementButtonNormal)),
      AcheivementButtonPressed(Dreadkin::AutoRect::AutoTex(kAcheivementButtonPressed)),
      LeaderBoardsButtonNormal(Dreadkin::AutoRect::AutoTex(kLeaderBoardsButtonNormal)),
      LeaderBoardsButtonPressed(Dreadkin::AutoRect::AutoTex(kLeaderBoardsButtonPressed)) {}

AtlasLayout StartMenuTexturePosition::Layout() {
    // Uses the raw constants, not the scaled members, so the result does not depend on the screen.
    return {"StartMenu",
            1024,
            1024,
            {{"Background", kBackground},
             {"AcheivementButtonNormal", kAcheivementButtonNormal},
             {"AcheivementButtonPressed", kAcheivementButtonPressed},
             {"LeaderBoardsButtonNormal", kLeaderBoardsButtonNormal},
             {"LeaderBoardsButtonPressed", kLeaderBoardsButtonPressed}}};
}
