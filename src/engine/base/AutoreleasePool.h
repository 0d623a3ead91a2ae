#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by Ref::autorelease() and drops them in clear(), which the
// Director calls once per frame after all updates. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void add(Ref* object) { _objects.push_back(object); }
    void clear();
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> _objects;
};

} // namespace engine
