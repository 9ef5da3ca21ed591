#pragma once
// Reference-counted engine objects. An object starts with one reference;
// create() factories hand that reference to the autorelease pool, which the
// director drains after every frame. Owners keep objects in eng::RefPtr.

#include <cstddef>
#include <vector>

namespace eng {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one reference.
    void retain();
    /// Drops one reference; the object is deleted when none are left.
    void release();
    /// Hands one reference to the current autorelease pool; returns this.
    Ref* autorelease();
    /// Current number of references.
    unsigned getReferenceCount() const { return _referenceCount; }

    /// Number of engine objects alive in the process (leak checks in tests).
    static std::size_t liveObjectCount();

  protected:
    Ref();

  private:
    unsigned _referenceCount = 1;
};

/// The pool of objects released at the end of the frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& current();
    void add(Ref* object);
    /// Releases every object added since the last drain (objects added while
    /// draining wait for the next drain).
    void drain();
    std::size_t size() const { return _objects.size(); }

  private:
    std::vector<Ref*> _objects;
};

/// Allocates T, runs init(args...), and returns it autoreleased, or nullptr
/// when init fails. The common body of every create() factory.
template <class T, class... Args> T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace eng
