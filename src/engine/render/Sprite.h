#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

// A picture node: a sprite frame (or a whole texture) drawn over its content size, which is the
// frame's original size. Tinted by its displayed colour and opacity; anchored at its centre.
class Sprite : public Node {
public:
    // An empty sprite: draws nothing until it gets a frame.
    static Sprite* create();
    // A whole picture file (PNG or JPEG) through the texture cache; null when it does not load.
    static Sprite* create(const std::string& filename);
    // A frame of the sprite-frame cache; null (and a logged warning) when the name is unknown.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture);

    // Changes the picture and takes its size; a null frame leaves the sprite empty.
    void setSpriteFrame(SpriteFrame* frame);
    // Unknown names keep the current picture (and log a warning).
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    void setTexture(Texture2D* texture);
    // Loads through the texture cache; a file that does not load keeps the current picture.
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setBlendMode(BlendMode mode) { _blend = mode; }
    BlendMode getBlendMode() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Sprite() = default;

private:
    RefPtr<SpriteFrame> _frame;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendMode _blend = BlendMode::Normal;
};

} // namespace engine
