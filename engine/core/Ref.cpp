/*
 * Counts references and deletes an object when its last one goes, while one process-wide pool
 * holds references that drain() drops later.
 */
#include "engine/core/Ref.h"
#include "engine/core/Assert.h"

#include <utility>

namespace eng {
namespace {
std::size_t g_liveObjects = 0;
}

Ref::Ref() {
    ++g_liveObjects;
}

Ref::~Ref() {
    --g_liveObjects;
}

void Ref::retain() {
    ENG_ASSERT(_referenceCount > 0, "retain of a released object");
    ++_referenceCount;
}

void Ref::release() {
    ENG_ASSERT(_referenceCount > 0, "release of a released object");
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

std::size_t Ref::liveObjectCount() {
    return g_liveObjects;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<Ref*> objects;
    // Emptying the list before any release means an object autoreleased by a destructor lands in
    // the fresh list, not the one being walked.
    std::swap(objects, _objects);
    for (Ref* object : objects)
        object->release();
}

} // namespace eng
