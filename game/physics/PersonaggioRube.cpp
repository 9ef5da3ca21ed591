/*
 * Makes a person and autoreleases it, so an owner must retain it.
 */
#include "game/physics/PersonaggioRube.h"

namespace capecrew {

PersonaggioRube* PersonaggioRube::create() {
    auto* person = new PersonaggioRube();
    person->autorelease();
    return person;
}

} // namespace capecrew
