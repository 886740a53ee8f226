#pragma once
#include <string>

#include "gameui/GameDialog.hpp"

// Tells the player that a purchase failed. Its only control is the close button near its top-left corner,
// which answers No; the text is switched with SetText(text).
class MoneyDialog : public GameDialog {
public:
    // Three line breaks, seven blanks and "INSUFFICIENT MONEY !".
    static const std::string NOT_ENOUGH_CASH;
    // Three line breaks, ten blanks and "NOT UNLOCKED !".
    static const std::string NOT_AVAILABLE;

    explicit MoneyDialog(DialogMode mode);
};
