#pragma once
#include "gameui/UIDialog.hpp"

// The game's dialog: the "Dialog" atlas picture in the middle of the screen, "font2" texts and, for
// yes-or-no, the "Buttons" atlas buttons labelled YES and NO.
class GameDialog : public UIDialog {
public:
    explicit GameDialog(DialogMode mode);
};
