#pragma once

#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

// A bitmap-font label (".fnt"), as big as its text. A font that does not load leaves it empty.
class TextBMFont : public Widget {
public:
    static TextBMFont* create(const std::string& text, const std::string& fntFile,
                              TextHAlignment alignment = TextHAlignment::Center);
    using Widget::init;
    bool init(const std::string& text, const std::string& fntFile, TextHAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    Label* getLabel() const { return _label; }

protected:
    TextBMFont() = default;

private:
    void fitLabel();

    std::string _text;
    Label* _label = nullptr;
};

} // namespace engine
