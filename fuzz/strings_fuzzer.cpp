// Strings files as the translators write them: every line of "key" = "text";
// read without a crash, and no key spans two lines.

#include "NUVRO/NUVRO_Localization.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

CAPECREW_FUZZ_TARGET(strings) {
    using namespace capecrew::fuzz;
    setUp();
    std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : parseStringsFile(text))
        check(key.find('\n') == std::string::npos, "a key holds a line break");
    return 0;
}
