#pragma once
#include <array>
#include <vector>

// The playable area around one cell, as a smooth shape: the union of the present cells of a 3x3
// neighbourhood with rounded outer corners and filleted inner corners. Every outline piece is cut
// out of such a shape, so pieces that meet always agree on where the edge runs.
// Coordinates are in cells: the centre cell spans -0.5..0.5, y grows upward.
class BoardShape {
public:
    // present[row][col], row 0 is the top row of the neighbourhood.
    BoardShape(const std::array<std::array<bool, 3>, 3>& present, double outerRadius, double innerRadius,
               int samplesPerCell);
    // Distance inside the shape to its edge (0 outside), in cells.
    double depth(double x, double y) const;

private:
    int n_, side_;
    std::vector<float> depth_;
};
