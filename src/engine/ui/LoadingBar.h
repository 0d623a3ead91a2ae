#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/PictureRef.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace engine {

// A progress bar: shows the part of its picture that the percent (0..100) covers, growing from
// the left or from the right. A plain picture is cut off; a nine-sliced one shrinks down to its
// two end caps before it is cut.
class LoadingBar : public Widget {
public:
    enum class Direction { LeftToRight, RightToLeft };

    static LoadingBar* create(const std::string& picture = "", float percent = 0.0f);
    using Widget::init;
    bool init(const std::string& picture, float percent);

    void setPicture(const std::string& name);
    // Kept within 0..100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setSliceInsets(const std::optional<Insets>& insets) { _insets = insets; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LoadingBar() = default;

private:
    PictureRef _picture;
    float _percent = 0.0f;
    Direction _direction = Direction::LeftToRight;
    std::optional<Insets> _insets;
};

} // namespace engine
