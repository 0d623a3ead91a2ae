#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <vector>

namespace engine {

class Image;

// Rendered TrueType texts share a few texture pages, so a screen's texts draw in one batch (with
// the other texts of their page) instead of one draw call each. A page is cut into shelves of
// similar heights; a text's place comes back to its shelf when its Slot goes, so a text that
// changes every second (a countdown) keeps reusing the same room.
class TextAtlas {
public:
    static constexpr int kPageSize = 1024;
    // Transparent pixels around each text, so filtering never reads a neighbour.
    static constexpr int kPadding = 1;

    // One text's place on a page; it gives the place back when the last holder lets go.
    class Slot : public Ref {
    public:
        ~Slot() override;
        Texture2D* getPage() const { return _page.get(); }
        // Where the text lies on the page, in pixels from the top-left corner.
        const Rect& getRect() const { return _rect; }

    private:
        friend class TextAtlas;
        Slot() = default;
        RefPtr<Texture2D> _page;
        Rect _rect;
        unsigned _generation = 0;
        int _pageIndex = 0;
        int _shelf = 0;
    };

    static TextAtlas& getInstance();

    // Copies the straight-alpha image onto a page. Null when it is larger than a page.
    Slot* place(const Image& image);
    // The room a text of this size takes, with nothing copied: for a text measured without a GL
    // context, which nothing draws, so that it lands where the rendered one would.
    Slot* reserve(int width, int height);
    // Forgets every page (their textures belong to a GL context that is going); slots still held
    // keep their page alive and give nothing back.
    void purge();
    int getPageCount() const { return int(_pages.size()); }
    // The bytes of texture memory the pages take.
    size_t getTextureBytes() const;

private:
    struct Range {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Range> free;
    };
    struct Page {
        RefPtr<Texture2D> texture;
        std::vector<Shelf> shelves;
        int nextY = 0;
    };

    bool allocate(Page& page, int width, int height, int& shelf, int& x);
    void release(const Slot& slot);
    static int shelfHeightFor(int height);

    std::vector<Page> _pages;
    unsigned _generation = 1;
};

} // namespace engine
