#pragma once

#include "engine/layout/Easing.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

// What a layout file's timeline holds, read once and shared by every Timeline played from it.
struct TimelineData {
    enum class Property { Position, Scale, Rotation, Opacity, Color, Visible, Frame };

    struct Key {
        int frame = 0;
        std::array<float, 3> value{}; // numbers (bools as 0/1)
        std::string picture;          // frame tracks
        Easing::Function ease = Easing::linear;
    };

    struct Track {
        std::vector<std::string> path; // names from the node the timeline runs on
        Property property = Property::Position;
        std::vector<Key> keys;

        // Whether values hold until the next key instead of blending.
        bool holds() const { return property == Property::Visible || property == Property::Frame; }
        // The key that rules at frame f (the last one at or before it; the first before it).
        size_t keyAt(float f) const;
        // The blended value at frame f.
        std::array<float, 3> valueAt(float f) const { return valueAt(f, keyAt(f)); }
        // The same, with key = keyAt(f) already found.
        std::array<float, 3> valueAt(float f, size_t key) const;
    };

    struct Animation {
        std::string name;
        int start = 0;
        int end = 0;
    };

    int duration = 0;
    float speed = 1.0f;
    std::vector<Animation> animations;
    std::vector<Track> tracks;

    const Animation* findAnimation(const std::string& name) const;
};

} // namespace engine
