#pragma once
#include <rapidjson/document.h>
#include <string>
#include <vector>

// A colour in 0..1 channels; alpha is separate so palettes stay short.
struct Rgb {
    double r = 0, g = 0, b = 0;
    Rgb mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
    }
    Rgb lighter(double t) const { return mix({1, 1, 1}, t); }
    Rgb darker(double t) const { return mix({0, 0, 0}, t); }
};

// The look of every picture, read from content/art/art.json. Keys are dotted paths
// ("candy.size", "palette.green"); a missing or mistyped key stops the tool with its name,
// so a typo in the art file never silently falls back to some other look.
class ArtParams {
public:
    bool load(const std::string& path);
    double num(const std::string& key) const;
    int integer(const std::string& key) const { return static_cast<int>(num(key)); }
    std::string text(const std::string& key) const;
    Rgb color(const std::string& key) const;
    std::vector<std::string> texts(const std::string& key) const;
    std::vector<int> integers(const std::string& key) const;
    // Where the text at key stands in the list at listKey ("red" in "colors": 2).
    int indexIn(const std::string& key, const std::string& listKey) const;
    const std::string& folder() const { return folder_; }

private:
    const rapidjson::Value& find(const std::string& key) const;
    rapidjson::Document doc_;
    std::string folder_;
};
