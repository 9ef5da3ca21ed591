#pragma once
// One piece a hero wears: which catalogue piece, its layer and where it sits
// on the character node (node points).

#include "game/characters/modelBase.h"

namespace capecrew {

class modelCharacterObject : public modelBase {
  public:
    /// A new piece with one reference (the caller's).
    modelCharacterObject(int objectId, int categoryId, float x, float y, int zOrder)
        : zOrder(zOrder), categoryId(categoryId), objectId(objectId), x(x), y(y) {}

    int zOrder;
    int categoryId;
    int objectId;
    float x, y;
    void print() const {}
};

} // namespace capecrew
