/*
 * Checks pro::List, a growable array whose count, capacity and items are open to its callers. The
 * tests follow how its storage grows, that slots past the count stay zero, and how it treats bad
 * indexes. The last one stores records that own memory, which only works if growth moves elements
 * properly.
 */
#include "pro/List.h"
#include "pro/IntVec2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pro::IntVec2;
using pro::List;

namespace {

std::vector<int> contents(const List<int>& list) {
    return std::vector<int>(list.begin(), list.end());
}

void fill(List<int>& list, std::initializer_list<int> values) {
    for (int v : values)
        list.add(v);
}

// Every slot from count on still holds the all-zero empty value.
template <typename T> bool tailIsZero(const List<T>& list) {
    // Reads the storage directly, because the slots past count are outside what begin() and end()
    // cover.
    for (int i = list.count; i < list.capacity; ++i)
        if (list.items[i] != T()) return false;
    return true;
}

} // namespace

TEST(List, GrowsByEightSlotsAndKeepsElements) {
    List<int*> pointers;
    EXPECT_EQ(pointers.capacity, 8);
    EXPECT_EQ(pointers.count, 0);
    EXPECT_TRUE(tailIsZero(pointers));

    List<int> list;
    for (int i = 1; i <= 8; ++i)
        list.add(i * 10);
    EXPECT_EQ(list.capacity, 8);
    // The ninth element no longer fits; capacity grows by a fixed 8 and does not double, so the
    // seventeenth takes it from 16 to 24.
    list.add(90);
    EXPECT_EQ(list.capacity, 16);
    EXPECT_TRUE(tailIsZero(list));
    for (int i = 10; i <= 17; ++i)
        list.add(i * 10);
    EXPECT_EQ(list.capacity, 24);
    EXPECT_EQ(list.count, 17);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(list.get(i), (i + 1) * 10);
    EXPECT_TRUE(tailIsZero(list));
}

TEST(List, SetSizeReservesExactlyAndNeverShrinks) {
    List<IntVec2> list;
    list.add({1, 2});
    list.add({3, 4});
    list.add(IntVec2::MINUS_ONE);
    // Less than the current capacity, so nothing changes.
    list.setSize(4);
    EXPECT_EQ(list.capacity, 8);
    list.setSize(20);
    // Exactly what was asked for, not rounded up to 24. Only the room grows; count stays at 3.
    EXPECT_EQ(list.capacity, 20);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.get(1), IntVec2(3, 4));
    EXPECT_EQ(list.get(2), IntVec2::MINUS_ONE);
    EXPECT_TRUE(tailIsZero(list));
    list.clear();
    EXPECT_EQ(list.count, 0);
    // Clearing keeps the storage for reuse.
    EXPECT_EQ(list.capacity, 20);
}

TEST(List, InsertClampsItsIndex) {
    struct Case {
        int index;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {-3, {9, 1, 2, 3}}, {0, {9, 1, 2, 3}}, {1, {1, 9, 2, 3}}, {3, {1, 2, 3, 9}}, {8, {1, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        List<int> list;
        fill(list, {1, 2, 3});
        list.insert(9, c.index);
        EXPECT_EQ(contents(list), c.expected) << "index " << c.index;
    }
    List<int> full;
    fill(full, {0, 1, 2, 3, 4, 5, 6, 7});
    // The list is full, so this one call has to grow the storage and also shift 4 to 7 up by one
    // place.
    full.insert(-1, 4);
    EXPECT_EQ(full.capacity, 16);
    EXPECT_EQ(contents(full), (std::vector<int>{0, 1, 2, 3, -1, 4, 5, 6, 7}));
}

TEST(List, SearchAndRemoval) {
    List<int> list;
    fill(list, {5, 7, 5, 8});
    EXPECT_EQ(list.indexOf(5), 0);
    EXPECT_EQ(list.indexOf(8), 3);
    EXPECT_EQ(list.indexOf(6), -1);
    EXPECT_TRUE(list.contains(7));
    EXPECT_FALSE(list.contains(6));

    list.remove(5);
    EXPECT_EQ(contents(list), (std::vector<int>{7, 5, 8})) << "only the first equal element goes";
    // Unlike insert, removeAt does not clamp: an index equal to count or below zero is ignored, as
    // is a value that is not in the list.
    list.removeAt(list.count);
    list.removeAt(-1);
    list.remove(42);
    EXPECT_EQ(contents(list), (std::vector<int>{7, 5, 8}));
    list.removeAt(1);
    EXPECT_EQ(contents(list), (std::vector<int>{7, 8}));
}

TEST(List, ExchangeSortCallsTheComparatorForEveryPair) {
    struct Case {
        std::vector<int> input;
        std::vector<int> sorted;
        int calls;
    };
    // Each pair is compared once, n * (n - 1) / 2 calls: 3 for three elements, 15 for six, none
    // for one or zero.
    const Case cases[] = {
        {{}, {}, 0},
        {{4}, {4}, 0},
        {{3, 1, 2}, {1, 2, 3}, 3},
        {{5, 1, 4, 1, 9, 2}, {1, 1, 2, 4, 5, 9}, 15},
    };
    for (const Case& c : cases) {
        List<int> list;
        for (int v : c.input)
            list.add(v);
        int calls = 0;
        list.sort([&](int& a, int& b) {
            ++calls;
            // True means that the pair is in the wrong order, so this comparator sorts upwards.
            return a > b;
        });
        EXPECT_EQ(contents(list), c.sorted);
        EXPECT_EQ(calls, c.calls);
    }
}

// A record owning memory, as tutorial records do: growth must carry its text and inner list intact.
TEST(List, RecordsOwningMemorySurviveGrowth) {
    struct Record {
        std::string text;
        List<int> inner;
    };
    List<Record> records;
    for (int i = 0; i < 20; ++i) {
        // Past the first 8 slots every pass asks for one more than there is, so the storage is
        // rebuilt 12 times, each time with live records in it.
        records.setSize(records.count + 1);
        // The slot already holds an empty record, so it can be filled in place once count includes
        // it.
        Record& r = records.items[records.count++];
        r.text = "record number " + std::to_string(i) + " with a text too long for inline storage";
        r.inner.add(i);
    }
    // Exact growth by setSize; add would have gone from 16 to 24.
    EXPECT_EQ(records.capacity, 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(records.get(i).text,
                  "record number " + std::to_string(i) + " with a text too long for inline storage");
        EXPECT_EQ(records.get(i).inner.get(0), i);
    }
}
