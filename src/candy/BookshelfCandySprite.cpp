/*
 * Gives out a shelf's books one hit at a time. An accepted hit picks a book, hides its picture,
 * hands out a book candy of its colour and lowers booksLeft; the hit that takes the last one
 * removes the whole block. A book's visibility is the record that it is still there, and hitUids
 * remembers the waves that have already taken one.
 */
#include "candy/BookshelfCandySprite.h"

#include <algorithm>

#include "board/Board.h"
#include "board/IBoardView.h"
#include "candy/BlastPattern.h"
#include "candy/ObstacleKit.h"
#include "engine/render/Sprite.h"
#include "pro/RulesRandom.h"
#include "pro/Util.h"

namespace {

constexpr int kSoundBreakBook = 3;
constexpr const char* kBookFrame = "images/plist/img_candy/book_%d.png";
constexpr const char* kEmptiedEffect = "effect/explode_bookshelf.csb";

bool isBookColor(CandyColor c) {
    return int(c) >= 1 && int(c) <= BookshelfCandySprite::kBooks;
}

} // namespace

bool BookshelfCandySprite::initWithKind(const CandyKind& k, Board* b) {
    if (!BigCandySprite::initWithKind(k, b)) return false;
    std::fill(std::begin(books), std::end(books), nullptr);
    booksLeft = 0;
    hitUids.clear();
    // Only level 0 gets books; at another level booksLeft stays 0 and destroy takes nothing from
    // this object.
    if (kind.level != 0) return true;
    booksLeft = kBooks;
    for (int i = 0; i < kBooks; ++i) {
        books[i] = image ? pro::Util::getChildByName(image, ObstacleKit::format("book%d", i + 1)) : nullptr;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(books[i])) {
            sprite->setVisible(true);
            // Frames count from 0 and colours from 1: on a colourless shelf the book at index 2
            // has colour 3 and shows book_2.png.
            sprite->setSpriteFrame(ObstacleKit::format(kBookFrame, int(colorOfBook(i)) - 1));
        }
    }
    return true;
}

CandyColor BookshelfCandySprite::colorOfBook(int index) const {
    return kind.color != CandyColor::None ? kind.color : CandyColor(index + 1);
}

bool BookshelfCandySprite::hasBookOf(CandyColor c) const {
    return isBookColor(c) && books[int(c) - 1] && books[int(c) - 1]->isVisible();
}

bool BookshelfCandySprite::isExplodableByNeighbor(CandyColor c) const {
    if (!isMaster()) return master && master->isExplodableByNeighbor(c);
    return kind.color != CandyColor::None ? c == kind.color : hasBookOf(c);
}

int BookshelfCandySprite::chooseBook(CandyColor hitColor) const {
    // A coloured shelf gives its books from the fifth to the first.
    if (kind.color != CandyColor::None) return booksLeft - 1;
    if (hasBookOf(hitColor)) return int(hitColor) - 1;
    // Any book still on the shelf, the (r + 1)-th counting from the first.
    int r = board->context.random->random(booksLeft);
    // The count r drops only at visible books. With indexes 1 and 3 gone and r = 1, index 0 lowers
    // r to 0 and index 2 is returned.
    for (int i = 0; i < kBooks; ++i)
        if (books[i] && books[i]->isVisible() && r-- == 0) return i;
    // Reached when no visible picture matched, as on a shelf made without an image; the books then
    // go by count alone.
    return booksLeft - 1;
}

void BookshelfCandySprite::destroy(int uid, ExplosionReason reason, int score, bool withTile,
                                   CandyColor hitColor) {
    if (passToMaster(uid, reason, score, withTile, hitColor) || destroyed) return;
    const bool sameWave = std::find(hitUids.begin(), hitUids.end(), uid) != hitUids.end();
    if (sameWave || (reason == ExplosionReason::Neighbor && !isExplodableByNeighbor(hitColor)) ||
        booksLeft <= 0) {
        processDelayedDestroy();
        return;
    }
    // Recorded only once the hit is accepted, so a refused neighbour match does not use up the
    // wave's one book.
    hitUids.push_back(uid);
    const int index = chooseBook(hitColor);
    engine::Node* book = index >= 0 && index < kBooks ? books[index] : nullptr;
    if (book) book->setVisible(false);
    ObstacleKit::handOut(this, {CandyType::Book, colorOfBook(index), 0}, book);
    playSound(kSoundBreakBook);
    if (--booksLeft > 0) {
        processDelayedDestroy();
        return;
    }
    if (IBoardView* view = BlastPattern::viewOf(board))
        view->showEffect(kEmptiedEffect, "", getPosition(), BlastPattern::cellScale(), {}, 0);
    removeBlock(false);
}
