#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Small assets written by the tests themselves: pictures, sprite sheets, fonts, particle files.
namespace render_test {

// A scratch folder that is the only asset search path while it lives.
class AssetDir {
public:
    AssetDir();
    ~AssetDir();
    const std::string& path() const { return _path; }
    void write(const std::string& name, const std::string& text) const;
    void writePng(const std::string& name, const engine::Image& image) const;

private:
    std::string _path;
};

// A picture filled by fn(x, y) -> 0xRRGGBBAA.
engine::Image makeImage(int width, int height, const std::function<uint32_t(int, int)>& fn);
engine::Image solid(int width, int height, uint32_t rgba);

struct SheetFrame {
    SheetFrame(std::string name_, engine::Image picture_, int x_, int y_, bool rotated_ = false,
               engine::Size original_ = {}, engine::Vec2 offset_ = {})
        : name(std::move(name_)), picture(std::move(picture_)), x(x_), y(y_), rotated(rotated_),
          original(original_), offset(offset_) {}

    std::string name;
    engine::Image picture; // as shown (after trimming)
    int x = 0, y = 0;      // where it goes in the page
    bool rotated = false;  // stored a quarter turn clockwise
    engine::Size original; // zero: the picture's own size
    engine::Vec2 offset;
};

// Writes page and plist in the sheet format the engine reads, placing each picture (turned when
// rotated). Returns the plist's name.
std::string writeSheet(const AssetDir& dir, const std::string& baseName, int pageWidth, int pageHeight,
                       const std::vector<SheetFrame>& frames);

// A TrueType face every machine of ours has (scripts/setup installs it).
inline constexpr const char* kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Captures log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool contains(const std::string& text) const;
    const std::vector<std::string>& lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
};

} // namespace render_test
