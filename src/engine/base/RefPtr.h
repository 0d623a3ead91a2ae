/*
 * Keeps a counted object alive by holding one reference to it, which a move hands over without
 * touching the count.
 */
#pragma once

#include <utility>

namespace engine {

// Owning smart pointer for Ref-derived objects: retains on copy/assignment, releases on reset.
template <typename T> class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference of its own, so a new object goes from 1 to 2 and its creator's reference
    // must still be dropped.
    RefPtr(T* p) : _p(p) {
        if (_p) _p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) { return *this = o._p; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            reset();
            _p = std::exchange(o._p, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        // Retaining first keeps the object alive when the same pointer is assigned again.
        if (p) p->retain();
        reset();
        _p = p;
        return *this;
    }

    void reset() {
        // The member is null before release() runs, so a destructor that reaches this pointer does
        // not see the dying object.
        if (_p) std::exchange(_p, nullptr)->release();
    }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const T* p) const { return _p == p; }

private:
    T* _p = nullptr;
};

} // namespace engine
