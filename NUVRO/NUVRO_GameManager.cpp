#include "NUVRO/NUVRO_GameManager.h"

#include <cstdlib>

namespace {
NUVRO_GameManager*& currentManager() {
    static NUVRO_GameManager* manager = nullptr;
    return manager;
}
} // namespace

int NUVRO_GameManager::getVersionNumber(const std::string& version) {
    // A two-part version gets a third part so that 1.2 and 1.2.0 compare equal.
    std::string digits = version.size() == 3 ? version + ".0" : version;
    std::erase(digits, '.');
    return std::atoi(digits.c_str());
}

NUVRO_GameManager* NUVRO_GameManager::current() {
    return currentManager();
}

void NUVRO_GameManager::setCurrent(NUVRO_GameManager* manager) {
    currentManager() = manager;
}
