#pragma once

#include "candy/CandySprite.h"

// A book of a colour: handed out by a bookshelf, it exists only on its way to the book goal.
class BookCandySprite : public CandySprite {
public:
    static BookCandySprite* create() { return adopt(new BookCandySprite()); }

protected:
    BookCandySprite() = default;
};
