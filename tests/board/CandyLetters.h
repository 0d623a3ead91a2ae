#pragma once

#include "BoardFixture.h"

// Candies drawn as letters in board pictures: g b r y p o plain candies of that colour; H V B red
// striped candies and a red bomb; R a rainbow; S a stone; W a vault part; L lava.
inline CandyKind kindOfLetter(char ch) {
    switch (ch) {
    case 'g':
        return kindOf(CandyType::Color, CandyColor::Green);
    case 'b':
        return kindOf(CandyType::Color, CandyColor::Blue);
    case 'r':
        return kindOf(CandyType::Color, CandyColor::Red);
    case 'y':
        return kindOf(CandyType::Color, CandyColor::Yellow);
    case 'p':
        return kindOf(CandyType::Color, CandyColor::Purple);
    case 'o':
        return kindOf(CandyType::Color, CandyColor::Orange);
    case 'H':
        return kindOf(CandyType::Horizontal, CandyColor::Red);
    case 'V':
        return kindOf(CandyType::Vertical, CandyColor::Red);
    case 'B':
        return kindOf(CandyType::Bomb, CandyColor::Red);
    case 'R':
        return kindOf(CandyType::Rainbow, CandyColor::None);
    case 'S':
        return kindOf(CandyType::Stone);
    case 'W':
        return kindOf(CandyType::Vault);
    case 'L':
        return kindOf(CandyType::Lava);
    default:
        return {};
    }
}

// The letter of a candy (plain candies by colour); '?' for a kind without one.
inline char letterOf(const CandySprite* candy) {
    static const char kColors[] = "?gbrypo";
    switch (candy->kind.type) {
    case CandyType::Color:
        return kColors[int(candy->kind.color)];
    case CandyType::Horizontal:
        return 'H';
    case CandyType::Vertical:
        return 'V';
    case CandyType::Bomb:
        return 'B';
    case CandyType::Rainbow:
        return 'R';
    case CandyType::Stone:
        return 'S';
    case CandyType::Lava:
        return 'L';
    default:
        return '?';
    }
}
