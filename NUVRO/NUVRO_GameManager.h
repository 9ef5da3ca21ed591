#pragma once
// The toolkit's base of a game's manager singleton.

#include <string>

class NUVRO_GameManager {
  public:
    virtual ~NUVRO_GameManager() = default;
    /// A dotted version as a number: "1.2" gives 120, "1.2.3" gives 123.
    static int getVersionNumber(const std::string& version);
};
