#pragma once
#include "gameui/UIPanel.hpp"
#include "uikit/UIText.hpp"

// "LOADING..." and one loading tip drawn at random, shown while a menu scene loads. While the progress is
// a first game, the map screen's panel stays empty (the armoury's still shows its texts).
class LoadingPanel : public UIPanel {
public:
    LoadingPanel();

    // The panel and both its texts visible and enabled, or neither.
    void Hide() override;
    void Show() override;

    UIText m_LoadingText;
    UIText m_desc;
};
