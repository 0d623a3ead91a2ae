#pragma once

#include <functional>
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "level/CandyKind.h"
#include "pro/IntVec2.h"

namespace engine {
class Action;
class Node;
} // namespace engine

class Board;
class CandySprite;

// What the board and the candies need from the screen that shows them: the cell geometry, the
// placement of candies in the drawing layers, effects and score labels, and where a collected candy
// flies to. The playing layer implements it; the board and candies know nothing else of gameplay.
// Points are in the board root's space (the space of every drawing layer) unless named world.
class IBoardView {
public:
    using NodeCallback = std::function<void(engine::Node*)>;

    virtual ~IBoardView() = default;

    // --- Geometry ---
    // The centre of cell (row, col) of board; half rows and columns are allowed.
    virtual engine::Vec2 getCellPos(const Board* board, float row, float col) const = 0;
    // The same point in scene coordinates.
    virtual engine::Vec2 getCellWorldPos(const Board* board, const pro::IntVec2& pos) const = 0;
    virtual engine::Size getCellSize() const = 0;
    // The scale of tile pictures, and the scale given to every candy and effect node.
    virtual float getBoardScale() const = 0;
    virtual float getNodeScale() const = 0;

    // --- The layers that hold the board's own pictures ---
    // Plates, outline, warp and roll tiles (also the clipping shape of the candies).
    virtual engine::Node* getCellLayer() const = 0;
    virtual engine::Node* getConveyorLayer() const = 0;
    // Exit markers of drops.
    virtual engine::Node* getMarkerLayer() const = 0;

    // --- Candies ---
    // Shows an existing main candy at (row, col) without entering it in any layer of the board.
    virtual void addChildCandy(int row, int col, CandySprite* candy, Board* board) = 0;
    // New candies from the candy factory, shown at (row, col) in their layer's picture; the board
    // enters them in its grids (Board::addNewCandy and the like).
    virtual CandySprite* showNewCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    virtual CandySprite* showNewBottomCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    virtual CandySprite* showNewTopCandy(int row, int col, const CandyKind& kind, Board* board) = 0;
    virtual CandySprite* showNewGroundCandy(int row, int col, const CandyKind& kind, Board* board) = 0;

    // --- Effects and score ---
    // Floats a label of score, already counted by the board, at pos; nothing for score <= 0.
    virtual void showScoreLabel(int score, const engine::Vec2& pos, CandyColor color) = 0;
    // Plays the timeline of a layout file once at pos over the candies. animation may be empty
    // (the whole timeline plays); onCreated gets the node before it starts, onFinished when done.
    virtual engine::Node* showEffect(const std::string& file, NodeCallback onCreated,
                                     const std::string& animation, const engine::Vec2& pos, float rotation,
                                     float scale, NodeCallback onFinished, int zOrder) = 0;
    // The same without onCreated, turned by rotation or not at all.
    engine::Node* showEffect(const std::string& file, const std::string& animation, const engine::Vec2& pos,
                             float rotation, float scale, NodeCallback onFinished, int zOrder) {
        return showEffect(file, {}, animation, pos, rotation, scale, std::move(onFinished), zOrder);
    }
    engine::Node* showEffect(const std::string& file, const std::string& animation, const engine::Vec2& pos,
                             float scale, NodeCallback onFinished, int zOrder) {
        return showEffect(file, {}, animation, pos, 0.0f, scale, std::move(onFinished), zOrder);
    }
    // Shows an existing effect node over (showEffect) or under (showBelowEffect) the candies,
    // running action on it when given.
    virtual void showEffect(engine::Node* node, const engine::Vec2& pos, float rotation, float scale,
                            engine::Action* action, int zOrder) = 0;
    virtual void showBelowEffect(engine::Node* node, const engine::Vec2& pos, float rotation, float scale,
                                 engine::Action* action, int zOrder) = 0;
    // Plays a layout file's timeline once in scene coordinates (not moved with the board).
    virtual void showStaticEffect(const std::string& file, const std::string& animation,
                                  std::function<void()> onFinished) = 0;

    // --- The flight of collected candies ---
    // The goal icon a candy counted for goal targetIndex flies to: its world position and shown
    // size; false when no goal bar is shown (the candy is then counted where it is).
    virtual bool getGoalIcon(int targetIndex, engine::Vec2& worldPos, engine::Size& size) const = 0;
    // The node flying candies move in (scene coordinates); null when there is none.
    virtual engine::Node* getFlightLayer() const = 0;

    // Whether anything is drawn. A view that shows nothing (the simulator's) spares the board and
    // its candies the effects no rule waits for: the flash, pieces, blasts, lines and coins.
    virtual bool showsPictures() const { return true; }
};
