#pragma once

#include <vector>

#include "candy/BigCandySprite.h"

namespace engine {
class Node;
}

// A 2 by 2 bookshelf of five books. A coloured shelf gives a book to each match of its colour beside
// it; a colourless one holds a book of each of the colours 1 to 5 and gives the book of the matched
// colour. Blasts take a book too, but one explosion wave takes at most one, however many of its
// cells it hits.
class BookshelfCandySprite : public BigCandySprite {
public:
    static BookshelfCandySprite* create() { return adopt(new BookshelfCandySprite()); }

    bool initWithKind(const CandyKind& kind, Board* board) override;
    bool isExplodableByNeighbor(CandyColor c) const override;
    void destroy(int uid, ExplosionReason reason, int score, bool withTile, CandyColor hitColor) override;
    using CandySprite::destroy;

    static constexpr int kBooks = 5;
    engine::Node* books[kBooks] = {};
    int booksLeft = 0;
    std::vector<int> hitUids;

protected:
    BookshelfCandySprite() = default;

private:
    bool hasBookOf(CandyColor c) const;
    // The index of the book a hit takes.
    int chooseBook(CandyColor hitColor) const;
    CandyColor colorOfBook(int index) const;
};
