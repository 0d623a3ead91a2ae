#pragma once

namespace pro {
class Popup;
}

// Where the playing layer finds the tutorial overlay it must close when the player moves.
class TutorialManager {
public:
    // The tutorial dialog on screen: set once it has appeared, null again once it is removed.
    static pro::Popup* _curDlg;
};
