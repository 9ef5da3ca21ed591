// The mini-games' best scores: any file is read without a crash; a damaged
// one is kept aside byte for byte and logged naming it; a sound file no game
// beats is left as it was; after a game the file reads back with a best no
// lower than that game's score, and a lower score never takes a best away.

#include "engine/core/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "game/minigames/MiniGameRecords.h"

#include <algorithm>
#include <pugixml.hpp>

CAPECREW_FUZZ_TARGET(records) {
    using namespace capecrew::fuzz;
    using capecrew::MiniGameRecords;
    setUp();
    clearScratch();
    resetLog();
    const std::vector<uint8_t> input(data, data + size);
    const std::string path = writeScratch(MiniGameRecords::kFileName, data, size);
    // The game's ids are small; the score is taken from the input so that both a
    // record and a score below the stored best are tried.
    const int game = size > 0 ? data[0] % 8 : 3;
    const int score = 1 + static_cast<int>(size % 2000);
    (void)MiniGameRecords::bestScore(path, game);

    const MiniGameRecords::Outcome outcome = MiniGameRecords::submit(path, game, score);
    if (errorLinesNaming(path) > 0) {
        check(keptAsideAsItWas(path, input), "a damaged records file was not kept aside as it was");
    } else if (!outcome.isRecord) {
        check(eng::FileUtils::readWholeFile(path) == input,
              "a sound records file that no game beat was rewritten");
    }
    check(outcome.isRecord == (score > outcome.previousBest), "a record that is not a record");

    // What is on disk now is a sound records file holding the best.
    const std::vector<uint8_t> written = eng::FileUtils::readWholeFile(path);
    pugi::xml_document document;
    check(document.load_buffer(written.data(), written.size()) && document.child("record"),
          "the records file does not read back");
    const int best = MiniGameRecords::bestScore(path, game);
    check(best == std::max(score, outcome.previousBest), "the best score was not kept");

    // A lower score afterwards leaves the best alone.
    const MiniGameRecords::Outcome lower = MiniGameRecords::submit(path, game, best - 1);
    check(!lower.isRecord && lower.previousBest == best, "a lower score changed the best");
    check(MiniGameRecords::bestScore(path, game) == best, "a lower score took the best away");
    clearScratch();
    return 0;
}
