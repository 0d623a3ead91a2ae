/*
 * Builds throwaway assets on disk and records log output, so rendering tests need no files shipped
 * with them. An AssetDir makes its folder the engine's search path, and the write calls put files
 * below it. writeSheet draws on both: it copies pictures into one page, describes them in a plist
 * and returns a name relative to that folder. The search path and the log sink are global engine
 * state, set by constructors and cleared by destructors.
 */
#include "RenderFixtures.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace render_test {

namespace fs = std::filesystem;

AssetDir::AssetDir() {
    // The process id keeps test processes running side by side out of each other's folder. Two
    // instances in one process would share it, and the first to go deletes it. Names are appended
    // directly to _path, hence the closing slash.
    _path = (fs::temp_directory_path() / ("gs_render_" + std::to_string(getpid()))).string() + "/";
    fs::create_directories(_path);
    engine::FileUtils::getInstance().setSearchPaths({_path});
}

AssetDir::~AssetDir() {
    engine::FileUtils::getInstance().setSearchPaths({});
    // With an error_code, a failed removal is not thrown out of the destructor, which would end
    // the process.
    std::error_code ec;
    fs::remove_all(_path, ec);
}

void AssetDir::write(const std::string& name, const std::string& text) const {
    fs::create_directories(fs::path(_path + name).parent_path());
    std::ofstream(_path + name, std::ios::binary) << text;
}

void AssetDir::writePng(const std::string& name, const engine::Image& image) const {
    fs::create_directories(fs::path(_path + name).parent_path());
    image.saveToPng(_path + name);
}

engine::Image makeImage(int width, int height, const std::function<uint32_t(int, int)>& fn) {
    engine::PixelBuffer pixels(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = fn(x, y);
            uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
            // Shifting fixes the byte order on any machine: 0x11223344 is stored as 11 22 33 44.
            p[0] = uint8_t(c >> 24), p[1] = uint8_t(c >> 16), p[2] = uint8_t(c >> 8), p[3] = uint8_t(c);
        }
    engine::Image image;
    image.initWithPixels(width, height, std::move(pixels));
    return image;
}

engine::Image solid(int width, int height, uint32_t rgba) {
    return makeImage(width, height, [rgba](int, int) { return rgba; });
}

std::string writeSheet(const AssetDir& dir, const std::string& baseName, int pageWidth, int pageHeight,
                       const std::vector<SheetFrame>& frames) {
    engine::Image page = solid(pageWidth, pageHeight, 0);
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
             "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const SheetFrame& f : frames) {
        const int w = f.picture.getWidth(), h = f.picture.getHeight();
        for (int sy = 0; sy < h; ++sy)
            for (int sx = 0; sx < w; ++sx) {
                // A quarter turn clockwise: the picture's top row becomes the stored area's right column.
                const int px = f.rotated ? f.x + (h - 1 - sy) : f.x + sx;
                // For a 3x2 picture at (10,20), turned, pixel (0,0) lands at (11,20) and (2,0) at
                // (11,22), so it covers 2 columns and 3 rows. Nothing is clipped, so the caller
                // must keep that area inside the page.
                const int py = f.rotated ? f.y + sx : f.y + sy;
                std::copy_n(f.picture.getData() + (size_t(sy) * w + sx) * 4, 4,
                            page.getData() + (size_t(py) * pageWidth + px) * 4);
            }
        const engine::Size original = f.original == engine::Size::ZERO ? engine::Size(w, h) : f.original;
        // The frame's width and height are those of the upright picture, even when it is stored
        // turned.
        plist << "<key>" << f.name << "</key>\n<dict>\n"
              << "<key>frame</key><string>{{" << f.x << "," << f.y << "},{" << w << "," << h
              << "}}</string>\n"
              << "<key>offset</key><string>{" << f.offset.x << "," << f.offset.y << "}</string>\n"
              << "<key>rotated</key>" << (f.rotated ? "<true/>" : "<false/>") << "\n"
              << "<key>sourceSize</key><string>{" << original.width << "," << original.height
              << "}</string>\n"
              << "</dict>\n";
    }
    plist << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
          << "<key>textureFileName</key><string>" << fs::path(baseName).filename().string()
          << ".png</string>\n</dict>\n</dict>\n</plist>\n";
    dir.writePng(baseName + ".png", page);
    dir.write(baseName + ".plist", plist.str());
    return baseName + ".plist";
}

LogCapture::LogCapture() {
    // The sink holds this object's address until the destructor replaces it with an empty one; an
    // outer capture is not restored.
    engine::setLogSink([this](const std::string& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() {
    engine::setLogSink({});
}

bool LogCapture::contains(const std::string& text) const {
    for (const std::string& line : _lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace render_test
