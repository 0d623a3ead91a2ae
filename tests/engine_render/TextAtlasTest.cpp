// Rendered texts on shared pages: their places, and the room they give back.
#include "RenderFixtures.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/TextAtlas.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace render_test;

TEST(TextAtlasTest, TextsShareAPageAndGiveTheirRoomBackWhenTheyGo) {
    TextAtlas& atlas = TextAtlas::getInstance();
    atlas.purge();
    const Image text = solid(60, 20, 0xFFFFFFFF);
    RefPtr<TextAtlas::Slot> first = atlas.place(text);
    RefPtr<TextAtlas::Slot> second = atlas.place(text);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getPage(), second->getPage());
    EXPECT_EQ(first->getRect().size, Size(60, 20));
    EXPECT_FALSE(first->getRect().intersectsRect(second->getRect())); // padded apart
    EXPECT_GE(second->getRect().getMinX(), first->getRect().getMaxX() + 2 * TextAtlas::kPadding);
    const Rect firstPlace = first->getRect();
    first = nullptr; // a countdown's old text goes (at the end of the frame)...
    AutoreleasePool::getInstance().clear();
    RefPtr<TextAtlas::Slot> again = atlas.place(text);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getRect(), firstPlace); // ...and the new one takes its room
    // A text of another height gets a shelf of its own; one larger than a page gets no place.
    RefPtr<TextAtlas::Slot> tall = atlas.place(solid(30, 50, 0xFFFFFFFF));
    ASSERT_NE(tall, nullptr);
    EXPECT_GE(tall->getRect().getMinY(), firstPlace.getMaxY());
    EXPECT_EQ(atlas.place(solid(TextAtlas::kPageSize, 10, 0xFFFFFFFF)), nullptr);
    EXPECT_EQ(atlas.getPageCount(), 1);
    // A full page opens the next one.
    std::vector<RefPtr<TextAtlas::Slot>> many;
    for (int i = 0; i < 1200 && atlas.getPageCount() == 1; ++i)
        many.push_back(atlas.place(solid(200, 40, 0xFFFFFFFF)));
    EXPECT_EQ(atlas.getPageCount(), 2);
    // Once the context goes, slots still held give nothing back to the new pages.
    atlas.purge();
    many.clear();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(atlas.getPageCount(), 0);
}
