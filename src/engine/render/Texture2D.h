#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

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

    int _width = 0;
    int _height = 0;
    unsigned _name = 0;
};

} // namespace engine
