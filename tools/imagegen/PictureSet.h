#pragma once
#include <cairo.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

// One picture to draw: its size in pixels and the code that paints it onto a cleared surface.
struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::function<void(cairo_t*)> paint;
    // Transparent margins are cut off when packed; a font page keeps its whole rectangle, since
    // its glyph boxes are placed in the picture's own coordinates.
    bool trim = true;
};

// Every picture of the game, grouped by where it goes: the sheet it is packed into, or a plain file.
class PictureSet {
public:
    // A sprite frame of the sheet "images/plist/<sheet>.plist" (or another sheet path) named folder/name.
    void frame(const std::string& sheet, const std::string& name, int w, int h,
               std::function<void(cairo_t*)> paint, bool trim = true);
    // A standalone picture file (".png" keeps alpha, ".jpg" is opaque).
    void file(const std::string& path, int w, int h, std::function<void(cairo_t*)> paint);

    // The picture drawn as the sprite frame named name in any sheet, or null.
    const Picture* findFrame(const std::string& name) const;
    // A copy of that picture; stops the tool, naming the art setting that asked for it, when none is drawn.
    Picture requireFrame(const std::string& name, const std::string& setting) const;

    const std::map<std::string, std::vector<Picture>>& sheets() const { return sheets_; }
    const std::vector<Picture>& files() const { return files_; }

private:
    std::map<std::string, std::vector<Picture>> sheets_;
    std::vector<Picture> files_;
};
