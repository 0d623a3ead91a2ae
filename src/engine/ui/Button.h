#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/PictureRef.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace engine {

class Text;

// A push button: a normal picture, and optional pressed and disabled ones (without them the normal
// picture is drawn darker while pressed and grey while not bright). While pressed the button and
// its children are drawn zoomed by the zoom scale, without touching the node's own scale (which
// the press animations of the game drive).
class Button : public Widget {
public:
    // Picture names as for ImageView; pressed and disabled may be "".
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "");
    using Widget::init;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    void setNormalPicture(const std::string& name);
    void setPressedPicture(const std::string& name);
    void setDisabledPicture(const std::string& name);
    void setSliceInsets(const std::optional<Insets>& insets) { _insets = insets; }
    const std::optional<Insets>& getSliceInsets() const { return _insets; }
    // Extra size while pressed: 0.1 draws the pressed button 10 % larger.
    void setPressZoom(float zoom) { _pressZoom = zoom; }
    float getPressZoom() const { return _pressZoom; }

    // A centred title label, made on first use.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    Text* getTitleLabel() const { return _title; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void setContentSize(const Size& size) override;

protected:
    Button() = default;

private:
    Text* ensureTitle();

    PictureRef _normal, _pressed, _disabled;
    std::optional<Insets> _insets;
    float _pressZoom = 0.1f;
    Text* _title = nullptr;
};

} // namespace engine
