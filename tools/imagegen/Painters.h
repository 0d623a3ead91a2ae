#pragma once
#include "ArtParams.h"
#include "PictureSet.h"

// Each group registers its pictures with their sizes and painting code.
void addCandyPictures(PictureSet& set, const ArtParams& art);
void addBoardPictures(PictureSet& set, const ArtParams& art);
void addObstaclePictures(PictureSet& set, const ArtParams& art);
void addUiPictures(PictureSet& set, const ArtParams& art);
void addHudPictures(PictureSet& set, const ArtParams& art);
void addEffectPictures(PictureSet& set, const ArtParams& art);
// Copies of frames onto the sheets of other screens that draw them (after every sheet is added).
void addFrameCopies(PictureSet& set, const ArtParams& art);
// The particle emitters' pictures (listed by the particle sources) as frames of the effects' sheet.
void addParticlePictures(PictureSet& set, const ArtParams& art);
void addMapPictures(PictureSet& set, const ArtParams& art);
void addBackgroundPictures(PictureSet& set, const ArtParams& art);
// Plain-file copies of sheet frames; runs last, once the frames it copies are registered.
void addSplashPictures(PictureSet& set, const ArtParams& art);
// The desktop icon at every size of "appIcon.sizes", as files hicolor/NxN/apps/ICON_NAME.png
// (the icon theme's layout); not part of the game's asset tree.
void addAppIcons(PictureSet& set, const ArtParams& art, const std::string& iconName);

// Shared by groups that show candies inside other pictures (goal icons, boosters, dialogs).
enum class Stripes { None, Horizontal, Vertical };
void drawCandy(cairo_t* cr, const ArtParams& art, int color, double cx, double cy, double r,
               Stripes stripes = Stripes::None);
void drawRainbowBall(cairo_t* cr, const ArtParams& art, double cx, double cy, double r, int tint = -1);
void drawWrappedBomb(cairo_t* cr, const ArtParams& art, int color, double cx, double cy, double r);
Rgb candyColor(const ArtParams& art, int color);

// Review picture: a play screen with a sample board built from the outline pieces exactly as the
// game places them, the HUD and a few obstacles.
bool writeScreenPreview(const std::string& path,
                        const std::function<cairo_surface_t*(const std::string&)>& frame,
                        cairo_surface_t* background);
