/*
 * Packs rendered texts into shared texture pages. place reserves room, then uploads the padded
 * pixels; reserve tries the pages in order through allocate and opens a new page when none has
 * room. The Slot handed out records page index, shelf and generation, and its destructor uses them
 * to return the room. Those indices hold because pages and shelves are only appended until purge,
 * which raises the generation so that older slots are ignored.
 */
#include "engine/render/TextAtlas.h"

#include "engine/render/Image.h"

#include <algorithm>

namespace engine {

namespace {

// Shelf heights step by this much: texts of one font size land on one shelf.
constexpr int kShelfStep = 8;

} // namespace

TextAtlas::Slot::~Slot() {
    TextAtlas::getInstance().release(*this);
}

TextAtlas& TextAtlas::getInstance() {
    static TextAtlas atlas;
    return atlas;
}

// Rounds up to a multiple of kShelfStep: 22 becomes 24, and 24 stays 24.
int TextAtlas::shelfHeightFor(int height) {
    return (height + kShelfStep - 1) / kShelfStep * kShelfStep;
}

// First fit among shelves of exactly the rounded height. When none has room, a new shelf is opened
// at nextY; a false return leaves the page unchanged.
bool TextAtlas::allocate(Page& page, int width, int height, int& shelf, int& x) {
    const int wanted = shelfHeightFor(height);
    for (size_t s = 0; s < page.shelves.size(); ++s) {
        Shelf& candidate = page.shelves[s];
        if (candidate.height != wanted) continue;
        for (Range& range : candidate.free) {
            if (range.width < width) continue;
            x = range.x;
            // Room is taken from the left end of the range: 50 pixels out of {100, 924} give x 100
            // and leave {150, 874}.
            range.x += width;
            range.width -= width;
            std::erase_if(candidate.free, [](const Range& r) { return r.width == 0; });
            shelf = int(s);
            return true;
        }
    }
    if (page.nextY + wanted > kPageSize) return false;
    page.shelves.push_back({page.nextY, wanted, {{width, kPageSize - width}}});
    page.nextY += wanted;
    shelf = int(page.shelves.size()) - 1;
    x = 0;
    return true;
}

// Works on a padded copy, so the caller's image stays as it was when updateRegion premultiplies.
// Uploading the border with the text also overwrites pixels left there by an earlier text.
TextAtlas::Slot* TextAtlas::place(const Image& image) {
    Slot* slot = reserve(image.getWidth(), image.getHeight());
    if (!slot) return nullptr;
    const int width = image.getWidth() + 2 * kPadding, height = image.getHeight() + 2 * kPadding;
    // The text with its transparent border, premultiplied as every texture is.
    PixelBuffer pixels(size_t(width) * height * 4, 0);
    for (int row = 0; row < image.getHeight(); ++row)
        std::copy_n(image.getData() + size_t(row) * image.getWidth() * 4, size_t(image.getWidth()) * 4,
                    &pixels[(size_t(row + kPadding) * width + kPadding) * 4]);
    Image padded;
    padded.initWithPixels(width, height, std::move(pixels));
    slot->_page->updateRegion(int(slot->_rect.getMinX()) - kPadding, int(slot->_rect.getMinY()) - kPadding,
                              padded);
    return slot;
}

TextAtlas::Slot* TextAtlas::reserve(int textWidth, int textHeight) {
    const int width = textWidth + 2 * kPadding, height = textHeight + 2 * kPadding;
    // The padded size must fit an empty page. kPageSize is a multiple of kShelfStep, so rounding
    // the height cannot push it over, and the allocate on a fresh page below succeeds.
    if (textWidth <= 0 || textHeight <= 0 || width > kPageSize || height > kPageSize) return nullptr;
    int shelf = 0, x = 0;
    size_t index = 0;
    while (index < _pages.size() && !allocate(_pages[index], width, height, shelf, x))
        ++index;
    if (index == _pages.size()) {
        Page page;
        page.texture = Texture2D::createBlank(kPageSize, kPageSize);
        if (!page.texture) return nullptr;
        _pages.push_back(std::move(page));
        allocate(_pages.back(), width, height, shelf, x);
    }
    Page& page = _pages[index];
    const int y = page.shelves[size_t(shelf)].y;
    auto* slot = new Slot();
    slot->_page = page.texture;
    // The slot's rectangle leaves out the padding: a 98 by 20 text takes 100 by 22 pixels, and at
    // the page's corner its rectangle starts at (1, 1).
    slot->_rect = Rect(float(x + kPadding), float(y + kPadding), float(textWidth), float(textHeight));
    slot->_generation = _generation;
    slot->_pageIndex = int(index);
    slot->_shelf = shelf;
    slot->autorelease();
    return slot;
}

void TextAtlas::release(const Slot& slot) {
    // After a purge the same indices may name a different page or none, so slots of an older
    // generation return nothing.
    if (slot._generation != _generation || size_t(slot._pageIndex) >= _pages.size()) return;
    Shelf& shelf = _pages[size_t(slot._pageIndex)].shelves[size_t(slot._shelf)];
    Range freed{int(slot._rect.getMinX()) - kPadding, int(slot._rect.size.width) + 2 * kPadding};
    // Kept sorted and merged with its neighbours, so the room a text leaves is whole again.
    auto at = std::lower_bound(shelf.free.begin(), shelf.free.end(), freed,
                               [](const Range& a, const Range& b) { return a.x < b.x; });
    // For example, freeing {100, 50} between {0, 100} and {150, 874} first joins the right
    // neighbour into {100, 924}, then the left one into {0, 1024}. Erasing the right neighbour
    // first leaves the iterator at valid for the second test.
    at = shelf.free.insert(at, freed);
    if (at + 1 != shelf.free.end() && at->x + at->width == (at + 1)->x) {
        at->width += (at + 1)->width;
        shelf.free.erase(at + 1);
    }
    if (at != shelf.free.begin() && (at - 1)->x + (at - 1)->width == at->x) {
        (at - 1)->width += at->width;
        shelf.free.erase(at);
    }
}

void TextAtlas::purge() {
    _pages.clear();
    ++_generation;
}

size_t TextAtlas::getTextureBytes() const {
    return _pages.size() * size_t(kPageSize) * kPageSize * 4;
}

} // namespace engine
