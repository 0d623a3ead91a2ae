#pragma once

#include "PreviewPictures.h"

#include <rapidjson/document.h>

#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

// Draws the layouts of a generated asset tree with Cairo, so that screens and effects can be looked
// at before the game runs them: node transforms, pictures (nine-sliced where asked), text, bars and
// the timeline's values at a chosen frame.
class LayoutPreview {
public:
    LayoutPreview(std::filesystem::path tree, PreviewPictures& pictures);

    // Draws the layout's root into cr, whose user space must be the design space (y up). Returns
    // false when the layout cannot be read.
    bool draw(cairo_t* cr, const std::string& layout, double frame);
    // The last frame of the layout's timeline (0 without one).
    int duration(const std::string& layout);

private:
    struct Box {
        double w = 0, h = 0;
    };
    struct Pass {
        cairo_t* cr;
        const rapidjson::Value* timeline;
        double frame;
        rapidjson::Document scratch; // interpolated values live here
    };

    const rapidjson::Document* load(const std::string& layout);
    const rapidjson::Value* animated(Pass& pass, const std::string& path, const char* property);
    void drawNode(Pass& pass, const rapidjson::Value& node, const std::string& path, int depth);
    Box contentSize(cairo_t* cr, const rapidjson::Value& node);
    void drawContent(cairo_t* cr, const rapidjson::Value& node, const Box& box);

    std::filesystem::path tree_;
    PreviewPictures& pictures_;
    std::map<std::string, std::unique_ptr<rapidjson::Document>> documents_;
};
