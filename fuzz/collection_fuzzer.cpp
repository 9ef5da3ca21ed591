// The saved heroes: any file is read without a crash, a damaged one is kept
// aside byte for byte, and what was read survives a save and a second read
// unchanged.

#include "engine/core/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "game/characters/modelCollection.h"

CAPECREW_FUZZ_TARGET(collection) {
    using namespace capecrew::fuzz;
    setUp();
    clearScratch();
    resetLog();
    const std::vector<uint8_t> input(data, data + size);
    const std::string path = writeScratch(capecrew::modelCollection::kFileName, data, size);
    capecrew::modelCollection heroes(path);
    if (errorLinesNaming(path) > 0)
        check(keptAsideAsItWas(path, input), "a damaged heroes file was not kept aside as it was");

    // Saving and reading again gives the same heroes.
    const std::string first = capecrew::modelCollection::serialize(heroes.getCharacters());
    const std::string again = scratchDir() + "again.xml";
    check(eng::FileUtils::writeStringAtomically(again, first), "cannot write the saved heroes");
    capecrew::modelCollection reread(again);
    check(reread.getCharacters().size() == heroes.getCharacters().size(),
          "heroes lost between a save and a read");
    check(capecrew::modelCollection::serialize(reread.getCharacters()) == first,
          "heroes changed between a save and a read");
    (void)heroes.getNewId();
    clearScratch();
    return 0;
}
