#pragma once
// The reference-counted base of the hero records: an id and nothing else.

#include "engine/core/Ref.h"

namespace capecrew {

class modelBase : public eng::Ref {
  public:
    virtual int getIdObject() const { return _id; }
    virtual void setIdObject(int id) { _id = id; }

  protected:
    modelBase() = default;
    int _id = -1;
};

} // namespace capecrew
