#pragma once

#include "candy/CandySprite.h"
#include "pro/Direction.h"

// Candy checks the board's rules share across its files.
namespace board_rules {

// The straight neighbours in the order the queries visit them.
constexpr pro::Direction8 kFour[] = {pro::Direction8::Up, pro::Direction8::Left, pro::Direction8::Down,
                                     pro::Direction8::Right};

// Not being destroyed (nor waiting for a delayed hit).
inline bool isAlive(const CandySprite* candy) {
    return candy->state != CandySprite::Destroying && !candy->destroyed;
}

// Idle or just converted: the states the board matches, swaps and explodes.
inline bool isStill(const CandySprite* candy) {
    return candy->state == CandySprite::Converted || candy->state == CandySprite::Idle;
}

inline bool typeIn(const CandySprite* candy, CandyType first, CandyType last) {
    return int(candy->kind.type) >= int(first) && int(candy->kind.type) <= int(last);
}

// Multi-cell candies and the ground never trade places.
inline bool isFixedShape(const CandySprite* candy) {
    return typeIn(candy, CandyType::Vault, CandyType::Ground);
}

inline bool isStripedBombOrRainbow(const CandySprite* candy) {
    const CandyType t = candy->kind.type;
    return t == CandyType::Horizontal || t == CandyType::Vertical || t == CandyType::Bomb ||
           t == CandyType::Rainbow;
}

inline CandyColor colorOf(const CandySprite* candy) {
    return candy ? candy->kind.color : CandyColor::None;
}

} // namespace board_rules
