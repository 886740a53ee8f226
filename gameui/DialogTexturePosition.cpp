/*
 * Describes an atlas of two pictures, scaled for widgets and unscaled for the layout list, both
 * from the same constants.
 */
#include "gameui/DialogTexturePosition.hpp"

#include "core/AutoRect.hpp"
#include "gameui/ScaledTable.hpp"

namespace {
constexpr engine::Rect kDialog{0, 0, 574, 306};
// Starts where the dialog picture ends, at y 306, and ends at 482, within the height of 512.
constexpr engine::Rect kTextBox{0, 306, 490, 176};
}  // namespace

const DialogTexturePosition& DialogTexturePosition::Get() {
    return ScaledTable<DialogTexturePosition>();
}

DialogTexturePosition::DialogTexturePosition()
    : Dialog(Dreadkin::AutoRect::AutoTex(kDialog)), TextBox(Dreadkin::AutoRect::AutoTex(kTextBox)) {}

AtlasLayout DialogTexturePosition::Layout() {
    return {"Dialog", 1024, 512, {{"Dialog", kDialog}, {"TextBox", kTextBox}}};
}
