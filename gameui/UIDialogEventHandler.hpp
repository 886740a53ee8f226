#pragma once

// How a dialog answers.
class UIDialogEventHandler {
public:
    virtual ~UIDialogEventHandler() = default;
    virtual void Yes() = 0;
    virtual void No() = 0;
};
