#pragma once

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

// The pictures of a generated asset tree for the layout previews: every frame of its sprite sheets
// and any picture file, each as a Cairo surface of the picture's untrimmed size.
class PreviewPictures {
public:
    explicit PreviewPictures(std::filesystem::path tree);
    ~PreviewPictures();
    PreviewPictures(const PreviewPictures&) = delete;
    PreviewPictures& operator=(const PreviewPictures&) = delete;

    // The picture of a layout reference (a sheet frame, else a file), or null when there is none.
    cairo_surface_t* get(const std::string& name);

private:
    struct Frame {
        std::string page; // the page file, relative to the tree
        int x = 0, y = 0, w = 0, h = 0;
        bool rotated = false;
        double offsetX = 0, offsetY = 0;
        int sourceW = 0, sourceH = 0;
    };

    void readSheet(const std::filesystem::path& plist);
    cairo_surface_t* loadFile(const std::string& name);
    cairo_surface_t* cut(const Frame& frame);

    std::filesystem::path tree_;
    std::map<std::string, Frame> frames_;
    std::map<std::string, cairo_surface_t*> files_;    // pages and picture files, by name
    std::map<std::string, cairo_surface_t*> pictures_; // cut frames, by frame name
};
