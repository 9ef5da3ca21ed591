#pragma once
// The command line of the desktop game.

#include <cstdint>
#include <optional>
#include <string>

namespace capecrew {

struct Options {
    int width = 0; // window size in points; 0 = fit the display
    int height = 0;
    bool headless = false;
    std::string script; // --script FILE
    std::optional<uint32_t> seed;
    std::string dataDir;   // --data DIR: the writable directory
    std::string assetsDir; // --assets DIR: where the generated assets are
    int frames = -1;       // --frames N: stop after N frames (headless default 600)
    std::string language;  // --lang CODE: the game's language instead of the locale's
    bool sample = false;   // --sample: the engine's sample scene instead of the game
    // --toolkit-sample: the toolkit's sample page instead of the game (developers)
    bool toolkitSample = false;
    std::string startPage; // --start PAGE: open a page directly (developers)
    int member = 1;        // --member N: the family member that page is for (1 to 4)
    bool help = false;
    bool version = false;
};

/// Parses argv; on a bad argument returns nothing and sets error.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);
/// The --help text.
std::string usageText();

} // namespace capecrew
