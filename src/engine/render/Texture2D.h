#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

#include <cstddef>

namespace engine {

class Image;

// A picture on the GPU, premultiplied. Without a GL context (headless runs and sheet tools) only
// the size is kept, so layout and sprite frames behave the same with or without a display.
class Texture2D : public Ref {
public:
    // Uploads image when a GL context is current (premultiplying it in place first); otherwise
    // keeps only its size. Null for an empty image.
    static Texture2D* createWithImage(Image& image);
    // A texture known only by its size: what headless runs load instead of decoding pictures.
    static Texture2D* createWithSize(int width, int height);
    // A transparent texture to be filled piece by piece with updateRegion.
    static Texture2D* createBlank(int width, int height);

    // Copies image (straight alpha; premultiplied here) into the texture at x, y from the top-left.
    void updateRegion(int x, int y, Image& image);
    // What all live textures take on the GPU (4 bytes a pixel), uploaded or not.
    static size_t getLiveBytes();
    ~Texture2D() override;

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return {float(_width), float(_height)}; }
    // The GL texture name; 0 when there is no GL context.
    unsigned getName() const { return _name; }

    // The GL renderer turns uploads on while its context lives; textures made under one context
    // must not outlive it (the caches are purged when the window closes).
    static void setUploadEnabled(bool enabled);
    static bool isUploadEnabled();

private:
    Texture2D() = default;
    bool initWithImage(Image& image);
    void setSize(int width, int height);

    int _width = 0;
    int _height = 0;
    unsigned _name = 0;
};

} // namespace engine
