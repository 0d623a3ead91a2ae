#include "engine/render/Texture2D.h"

#include "engine/render/Image.h"

#include <GLES2/gl2.h>

namespace engine {

namespace {
bool gUploadEnabled = false;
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
    texture->_width = width;
    texture->_height = height;
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithImage(Image& image) {
    if (image.getWidth() <= 0 || image.getHeight() <= 0) return false;
    _width = image.getWidth();
    _height = image.getHeight();
    if (!gUploadEnabled) return true;
    image.premultiplyAlpha();
    glGenTextures(1, &_name);
    glBindTexture(GL_TEXTURE_2D, _name);
    // Clamp and no mipmaps: what GLES 2 allows for pictures that are not a power of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.getData());
    return true;
}

Texture2D::~Texture2D() {
    if (_name && gUploadEnabled) glDeleteTextures(1, &_name);
}

} // namespace engine
