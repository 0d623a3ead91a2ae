#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// An allocator whose vectors leave new bytes uninitialised: a decoded page is megabytes that are
// written right away, and zeroing them first costs as much as a tenth of the decode.
template <typename T> struct UninitializedAllocator : std::allocator<T> {
    template <typename U> struct rebind { using other = UninitializedAllocator<U>; };
    UninitializedAllocator() = default;
    template <typename U> UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <typename U, typename... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// RGBA bytes of a picture. resize(n) leaves new bytes undefined; resize(n, 0) zeroes them.
using PixelBuffer = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

} // namespace engine
