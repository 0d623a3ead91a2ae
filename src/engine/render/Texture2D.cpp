/*
 * Creates, fills and deletes GL textures, and keeps a running total of the bytes they stand for.
 * One global switch decides whether GL is called at all; with it off, textures still get a size
 * and count towards the total. Sizes pass through setSize and are subtracted again in the
 * destructor, which keeps the total in balance.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/Image.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {
bool gUploadEnabled = false;
size_t gLiveBytes = 0;
} // namespace

size_t Texture2D::getLiveBytes() {
    return gLiveBytes;
}

// Takes the old size off the total before adding the new one; a new texture starts at 0 by 0, so
// its first call only adds.
void Texture2D::setSize(int width, int height) {
    gLiveBytes -= size_t(_width) * _height * 4;
    _width = width;
    _height = height;
    gLiveBytes += size_t(_width) * _height * 4;
}

void Texture2D::setUploadEnabled(bool enabled) {
    gUploadEnabled = enabled;
}
bool Texture2D::isUploadEnabled() {
    return gUploadEnabled;
}

Texture2D* Texture2D::createWithImage(Image& image) {
    auto* texture = new Texture2D();
    return autoreleaseIf(texture, texture->initWithImage(image));
}

Texture2D* Texture2D::createWithSize(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* texture = new Texture2D();
    texture->setSize(width, height);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createBlank(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    Image clear;
    clear.initWithPixels(width, height, PixelBuffer(size_t(width) * height * 4, 0));
    return createWithImage(clear);
}

void Texture2D::updateRegion(int x, int y, Image& image) {
    // Does nothing for a texture without a GL name, such as one made while uploads were off. The
    // caller keeps the region inside the texture, as GL rejects one that reaches over the edge.
    if (!_name || !gUploadEnabled) return;
    image.premultiplyAlpha();
    glBindTexture(GL_TEXTURE_2D, _name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.getWidth(), image.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                    image.getData());
}

bool Texture2D::initWithImage(Image& image) {
    if (image.getWidth() <= 0 || image.getHeight() <= 0) return false;
    // Set before the upload test, so a texture without a GL name still has its size.
    setSize(image.getWidth(), image.getHeight());
    if (!gUploadEnabled) return true;
    image.premultiplyAlpha();
    glGenTextures(1, &_name);
    glBindTexture(GL_TEXTURE_2D, _name);
    // Clamp and no mipmaps: what GLES 2 allows for pictures that are not a power of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are tightly packed. The setting belongs to the context, not the texture, so it is made
    // before each upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.getData());
    return true;
}

Texture2D::~Texture2D() {
    gLiveBytes -= size_t(_width) * _height * 4;
    // With uploads off the GL call is skipped, and only the byte total is corrected.
    if (_name && gUploadEnabled) glDeleteTextures(1, &_name);
}

} // namespace engine
