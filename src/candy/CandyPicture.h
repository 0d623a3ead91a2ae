#pragma once

#include <string>

namespace engine {
class Node;
}

// Where a candy's picture comes from: a frame of a loaded sprite sheet or a layout file. Without
// them (a run with no asset tree: the rules' tests, tools) a candy is still made, its picture an
// empty node, and each missing sheet or file is logged once rather than once per candy.
class CandyPicture {
public:
    // A sprite showing frame; an empty node when no loaded sheet holds it.
    static engine::Node* createStill(const std::string& frame);
    // Whether the layout file of an animated picture can be read.
    static bool hasLayout(const std::string& file);
};
