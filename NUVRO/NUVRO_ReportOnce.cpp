/*
 * Joins name and the search paths, in order, into a key that a static set accepts once.
 */
#include "NUVRO/NUVRO_ReportOnce.h"

#include "engine/core/FileUtils.h"

#include <set>

bool firstReportOf(const std::string& name) {
    static std::set<std::string> reported;
    std::string key = name;
    for (const std::string& root : eng::FileUtils::getInstance().getSearchPaths())
        key += "|" + root;
    return reported.insert(key).second;
}
