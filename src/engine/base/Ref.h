#pragma once

namespace engine {

// Intrusive reference count shared by nodes, actions and other engine objects.
// A new object starts with one reference. `autorelease()` hands that reference to the
// AutoreleasePool, which drops it at the end of the frame unless someone retained it meanwhile:
// this is what a static create() returns, so a caller who keeps the object must retain it
// (adding it as a child or running it as an action does that).
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++_referenceCount; }
    void release();
    Ref* autorelease();
    int getReferenceCount() const { return _referenceCount; }

    virtual ~Ref() = default;

protected:
    Ref() = default;

private:
    int _referenceCount = 1;
};

// The create() pattern in one place: hands an object whose init() succeeded to the
// autorelease pool, deletes one whose init failed and returns null for it.
template <typename T> T* autoreleaseIf(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
