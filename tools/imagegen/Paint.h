#pragma once
#include "ArtParams.h"
#include <cairo.h>
#include <functional>
#include <initializer_list>
#include <utility>

// Drawing vocabulary shared by all picture groups: paths for the silhouettes and the few shading
// recipes (glossy body, soft shadow, highlight) that give every picture the same style.
namespace paint {

enum class Shape { Square, Drop, Heart, Star, Diamond, Circle, Hexagon };
Shape shapeByName(const std::string& name);

void setColor(cairo_t* cr, const Rgb& c, double alpha = 1.0);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rot = 0);
void roundStarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
void heartPath(cairo_t* cr, double cx, double cy, double r);
void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rot);
// The silhouette of a candy shape centred at (cx, cy), fitting a circle of radius r.
void shapePath(cairo_t* cr, Shape s, double cx, double cy, double r);

// Fills the current path as a glossy body: a radial gradient from a light upper-left to a dark
// rim, then a darker outline. The path is kept.
void glossyFill(cairo_t* cr, const Rgb& base, double cx, double cy, double r, double outline = 0.06);
// A glossy body with a soft shadow under it, for a closed path built by makePath.
void glossyObject(cairo_t* cr, const std::function<void(cairo_t*)>& makePath, const Rgb& base, double cx,
                  double cy, double r, double outline, double shadowAlpha);
// A raised round button face: a darker lip `lift` below, then the glossy face with its shine.
void raisedDisc(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double lift);
// A soft elliptical specular highlight.
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.85);
// A soft shadow under a closed path built by makePath, offset downward.
void softShadow(cairo_t* cr, const std::function<void(cairo_t*)>& makePath, double dy, double spread,
                double alpha);
// A filled path with a vertical gradient (top, bottom).
void vgradFill(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha = 1.0);
// A round-capped stroke from (x0, y0) to (x1, y1).
void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c, double w,
          double alpha = 1.0);
// A white-centred disc fading through colour c (from `inner` of the radius) to transparent at r.
void radial(cairo_t* cr, double cx, double cy, double r, const Rgb& c, double inner, double a0);
// A soft disc of light: radial from colour `inner` at `alpha` (radius r0) to `outer`, transparent at r.
void glow(cairo_t* cr, double cx, double cy, double r0, double r, const Rgb& inner, double alpha,
          const Rgb& outer);
// A closed polygon through the points, as a new sub-path.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
// Strokes the current path as a road: a darker edge, the surface and a dashed white centre line.
void roadStroke(cairo_t* cr, const Rgb& surface, double width, double dash);
// A small four-point sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double r, double alpha = 1.0);
// Blurs an ARGB surface in place (three box passes ~ gaussian).
void blur(cairo_surface_t* s, int radius);
// Text centred at (cx, cy) in the game font, white with a dark outline.
void label(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgb& fill,
           const Rgb& outline, double outlineWidth);
void setFontFile(const std::string& path);

} // namespace paint
