#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by Ref::autorelease() and drops them in clear(), which the
// Director calls once per frame after all updates. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    // What is still queued at exit is released then (the Director is never destroyed, so nodes
    // released here still reach it).
    ~AutoreleasePool() { clear(); }

    void add(Ref* object) { _objects.push_back(object); }
    void clear();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> _objects;
};

} // namespace engine
