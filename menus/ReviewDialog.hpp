#pragma once
#include "gameui/UIDialog.hpp"

// The yes-or-no invitation to review the game: the "Dialog" picture (which carries the look; the message
// is empty) with YES and NO,THANKS along its bottom edge.
class ReviewDialog : public UIDialog {
public:
    ReviewDialog();
};
