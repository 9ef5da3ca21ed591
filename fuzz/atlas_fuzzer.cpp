// Skeleton atlases: every region read lies on a listed page with a real
// rectangle; a refused file names its line.

#include "engine/skeleton/SkeletonAtlas.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

CAPECREW_FUZZ_TARGET(atlas) {
    using namespace capecrew::fuzz;
    setUp();
    std::string error;
    auto atlas =
        eng::SkeletonAtlas::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!atlas) {
        check(error.rfind("line ", 0) == 0, "a refused atlas does not name the line");
        return 0;
    }
    for (const auto& [name, region] : atlas->regions) {
        check(region.name == name, "a region is filed under another name");
        check(region.page >= 0 && region.page < static_cast<int>(atlas->pages.size()),
              "a region lies on no page");
        check(region.x >= 0 && region.y >= 0 && region.width > 0 && region.height > 0,
              "a region has a bad rectangle");
        check(atlas->findRegion(name) == &region, "a region is not found by its name");
    }
    return 0;
}
