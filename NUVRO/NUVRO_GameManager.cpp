#include "NUVRO/NUVRO_GameManager.h"

#include <cstdlib>

int NUVRO_GameManager::getVersionNumber(const std::string& version) {
    // A two-part version gets a third part so that 1.2 and 1.2.0 compare equal.
    std::string digits = version.size() == 3 ? version + ".0" : version;
    std::erase(digits, '.');
    return std::atoi(digits.c_str());
}
