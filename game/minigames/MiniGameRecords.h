#pragma once
// The best score of each mini-game, kept in "record.xml" in the writable
// directory: a "record" root with one "minigioco" element per game that has
// a best score ("id" and "score" attributes, in decimal). The file is always
// replaced atomically; a damaged one is kept aside under another name and
// the records that could still be read are written back.

#include <string>

namespace capecrew {

class MiniGameRecords {
  public:
    static constexpr const char* kFileName = "record.xml";

    /// What a finished game did to the records.
    struct Outcome {
        /// The game beat the stored best.
        bool isRecord = false;
        /// The stored best before this game (0 when there was none).
        int previousBest = 0;
    };

    /// The records file in the writable directory.
    static std::string defaultPath();
    /// Writes a file with an empty root; false (logged) when it cannot be written.
    static bool createEmpty(const std::string& path);
    /// The stored best of a game (0 when there is none or the file cannot be read).
    static int bestScore(const std::string& path, int miniGameId);
    /// Compares a game's score with the stored best and stores it when it is higher.
    static Outcome submit(const std::string& path, int miniGameId, int score);
};

} // namespace capecrew
