#pragma once

#include <utility>

namespace pro {

// A growable array used by value: it starts with 8 empty slots and grows by 8 slots at a time
// (never doubling), so a list reused across a loop allocates once. Unused slots hold the all-zero
// empty value. It owns its storage only, never the objects its pointer elements point to.
template <typename T> class List {
public:
    static constexpr int kGrowth = 8;

    T* items = nullptr;
    int capacity = 0;
    int count = 0;

    List() : items(new T[kGrowth]()), capacity(kGrowth) {}
    ~List() { delete[] items; }

    // Lists are handed around by reference; moving exists so records that hold a list can live in
    // a list themselves.
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    List(List&& o) noexcept { swapWith(o); }
    List& operator=(List&& o) noexcept {
        swapWith(o);
        return *this;
    }

    void add(const T& value) {
        growIfFull();
        items[count++] = value;
    }

    // index is clamped into 0 .. count.
    void insert(T value, int index) {
        growIfFull();
        index = index < 0 ? 0 : (index > count ? count : index);
        for (int i = count; i > index; --i)
            items[i] = std::move(items[i - 1]);
        items[index] = std::move(value);
        ++count;
    }

    // Reserves exactly n slots; never shrinks and never changes count.
    void setSize(int n) {
        if (capacity >= n) return;
        // Value-initialised slots are zero for the plain element types; elements are moved
        // rather than byte-copied so types owning memory survive growth intact.
        T* grown = new T[n]();
        for (int i = 0; i < count; ++i)
            grown[i] = std::move(items[i]);
        delete[] items;
        items = grown;
        capacity = n;
    }

    // Exchange sort: comparator(a, b) answers whether a must go after b, so a greater-than
    // comparator sorts ascending. Calls the comparator count * (count - 1) / 2 times.
    template <typename Comparator> void sort(Comparator comparator) {
        for (int i = 0; i < count - 1; ++i)
            for (int k = i + 1; k < count; ++k)
                if (comparator(items[i], items[k])) std::swap(items[i], items[k]);
    }

    // No range check: i must be within 0 .. count-1.
    T& get(int i) { return items[i]; }
    const T& get(int i) const { return items[i]; }
    T& operator[](int i) { return items[i]; }
    const T& operator[](int i) const { return items[i]; }

    int indexOf(const T& value) const {
        for (int i = 0; i < count; ++i)
            if (items[i] == value) return i;
        return -1;
    }
    bool contains(const T& value) const { return indexOf(value) != -1; }

    // Out-of-range indices are ignored.
    void removeAt(int i) {
        if (i < 0 || i >= count) return;
        for (int k = i; k < count - 1; ++k)
            items[k] = std::move(items[k + 1]);
        --count;
    }
    // Removes the first equal element only.
    void remove(const T& value) { removeAt(indexOf(value)); }
    void clear() { count = 0; }

    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

private:
    void growIfFull() {
        if (count >= capacity) setSize(capacity + kGrowth);
    }
    void swapWith(List& o) {
        std::swap(items, o.items);
        std::swap(capacity, o.capacity);
        std::swap(count, o.count);
    }
};

} // namespace pro
