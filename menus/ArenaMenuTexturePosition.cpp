/*
 * Holds the atlas cells once, as unscaled pixel rectangles, and gives them to two users. The
 * constructor scales each cell for drawing, while Layout passes the unscaled ones on by name to
 * describe the picture. Both read the same constants, so moving a cell here moves it in the drawn
 * table and in the layout together. Screens normally reach the scaled copy through Get, which
 * leaves building and keeping it to ScaledTable.
 */
#include "menus/ArenaMenuTexturePosition.hpp"

#include "core/AutoRect.hpp"
#include "gameui/ScaledTable.hpp"

namespace {
constexpr engine::Rect kBackground{0, 0, 960, 640};
constexpr engine::Rect kButtonNormal{0, 723, 366, 120};
constexpr engine::Rect kButtonPressed{366, 723, 366, 120};
constexpr engine::Rect kOptionsButton{260, 640, 130, 74};
constexpr engine::Rect kOptionsButtonPressed{390, 640, 130, 74};
constexpr engine::Rect kReturnButtonNormal{0, 640, 130, 70};
constexpr engine::Rect kReturnButtonPressed{130, 640, 130, 70};
constexpr engine::Rect kTextBackround{627, 853, 396, 131};
constexpr engine::Rect kPanel{520, 640, 264, 64};
constexpr engine::Rect kCashPanel{0, 716, 314, 60};
// The pressed cell sits directly below the normal one: 704 + 108 = 812. The column of stars then
// starts at 812 + 108 = 920, so a taller button would run into both.
constexpr engine::Rect kUpgradeButtonNormal{532, 704, 424, 108};
constexpr engine::Rect kUpgradeButtonPressed{532, 812, 424, 108};
constexpr engine::Rect kStarEmptySelected{532, 920, 24, 22};
constexpr engine::Rect kStarFullSelected{532, 942, 24, 22};
constexpr engine::Rect kStarEmpty{532, 964, 24, 22};
constexpr engine::Rect kStarFull{532, 986, 24, 22};
constexpr engine::Rect kArrow{960, 0, 36, 26};
constexpr engine::Rect kArrowSelected{960, 26, 36, 26};
constexpr engine::Rect kCloseButtonNormal{556, 920, 88, 80};
constexpr engine::Rect kCloseButtonPressed{644, 920, 88, 80};

// Every member goes through this one conversion, so all cells get the same treatment for the
// current screen.
engine::Rect Tex(const engine::Rect& rect) {
    return Dreadkin::AutoRect::AutoTex(rect);
}
}  // namespace

const ArenaMenuTexturePosition& ArenaMenuTexturePosition::Get() {
    return ScaledTable<ArenaMenuTexturePosition>();
}

// Each member depends on its own constant alone, so the order of the members does not matter.
ArenaMenuTexturePosition::ArenaMenuTexturePosition()
    : Background(Tex(kBackground)),
      ButtonNormal(Tex(kButtonNormal)),
      ButtonPressed(Tex(kButtonPressed)),
      OptionsButton(Tex(kOptionsButton)),
      OptionsButtonPressed(Tex(kOptionsButtonPressed)),
      ReturnButtonNormal(Tex(kReturnButtonNormal)),
      ReturnButtonPressed(Tex(kReturnButtonPressed)),
      TextBackround(Tex(kTextBackround)),
      Panel(Tex(kPanel)),
      CashPanel(Tex(kCashPanel)),
      UpgradeButtonNormal(Tex(kUpgradeButtonNormal)),
      UpgradeButtonPressed(Tex(kUpgradeButtonPressed)),
      StarEmptySelected(Tex(kStarEmptySelected)),
      StarFullSelected(Tex(kStarFullSelected)),
      StarEmpty(Tex(kStarEmpty)),
      StarFull(Tex(kStarFull)),
      Arrow(Tex(kArrow)),
      ArrowSelected(Tex(kArrowSelected)),
      CloseButtonNormal(Tex(kCloseButtonNormal)),
      CloseButtonPressed(Tex(kCloseButtonPressed)) {}

// Uses the raw constants and not the members, so the result is the same on every screen. A new
// cell has to be entered here as well as in the constructor.
AtlasLayout ArenaMenuTexturePosition::Layout() {
    return {"ArenaMenu",
            1024,
            1024,
            {{"Background", kBackground},
             {"OptionsButton", kOptionsButton},
             {"OptionsButtonPressed", kOptionsButtonPressed},
             {"ReturnButtonNormal", kReturnButtonNormal},
             {"ReturnButtonPressed", kReturnButtonPressed},
             {"Panel", kPanel},
             {"CashPanel", kCashPanel},
             {"UpgradeButtonNormal", kUpgradeButtonNormal},
             {"UpgradeButtonPressed", kUpgradeButtonPressed},
             {"StarEmptySelected", kStarEmptySelected},
             {"StarFullSelected", kStarFullSelected},
             {"StarEmpty", kStarEmpty},
             {"StarFull", kStarFull},
             {"Arrow", kArrow},
             {"ArrowSelected", kArrowSelected},
             {"CloseButtonNormal", kCloseButtonNormal},
             {"CloseButtonPressed", kCloseButtonPressed}}};
}
