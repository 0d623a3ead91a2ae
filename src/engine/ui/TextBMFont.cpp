/*
 * Shows a string in a bitmap font through a child Label and keeps the widget exactly as big as
 * that label.
 */
#include "engine/ui/TextBMFont.h"

namespace engine {

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile,
                               TextHAlignment alignment) {
    auto* label = new TextBMFont();
    return autoreleaseIf(label, label->init(text, fntFile, alignment));
}

bool TextBMFont::init(const std::string& text, const std::string& fntFile, TextHAlignment alignment) {
    if (!Widget::init()) return false;
    _text = text;
    _label = Label::createWithBMFont(fntFile, text, alignment);
    if (_label) addChild(_label);
    // A font that does not load leaves _label null: init still succeeds, and setString then just
    // stores the text.
    fitLabel();
    return true;
}

void TextBMFont::setString(const std::string& text) {
    _text = text;
    if (!_label) return;
    _label->setString(text);
    fitLabel();
}

void TextBMFont::fitLabel() {
    if (!_label) return;
    const Size size = _label->getContentSize();
    // Runs after each text change, since the label's size follows its text.
    setContentSize(size);
    _label->setPosition(size.width * 0.5f, size.height * 0.5f);
}

} // namespace engine
