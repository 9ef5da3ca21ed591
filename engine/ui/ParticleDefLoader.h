#pragma once
// Reads particle definition files (XML property lists, keys in PARTICLES.md).

#include "engine/ui/ParticleDef.h"

#include <string>

namespace eng {

/// Fills def from a definition file (asset name); false and one log line
/// naming the file when it cannot be read or is not a definition.
bool loadParticleDef(const std::string& file, ParticleDef& def);

} // namespace eng
