/*
 * Turns the command line into an Options value, or into an error text for the player.
 * parseOptions() walks the arguments once from left to right, and small helpers check sizes,
 * numbers and language codes before a value is accepted. The first bad argument ends the parse
 * with no options at all. When an option is repeated, the last one counts.
 */
#include "host/Options.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace capecrew {

namespace {

bool parseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // Exactly three conversions must succeed. "540x960" gives 3, "540x" gives 2, and "540x960p"
    // gives 4 because the last %c catches the extra letter.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X'))
        return false;
    // Both sides must lie from 64 to 8192 inclusive. The outputs are written only after this
    // check, so a rejected size leaves the options as they were.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

bool parseUnsigned(const std::string& text, unsigned long long limit, unsigned long long& value) {
    // strtoull would accept a minus sign and wrap the number round to a huge one, so a leading '-'
    // is refused beforehand.
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    value = std::strtoull(text.c_str(), &end, 10);
    // The whole text must be used up: "12a" stops at the 'a' and fails. A number too large for the
    // type comes back as the largest value, which is above the limits passed here. The output may
    // be changed even when the result is false.
    return *end == '\0' && value <= limit;
}

// Two or three letters, optionally followed by _REGION (it, pt_BR, fil).
bool validLanguageCode(const std::string& code) {
    // Counts the leading letters. The cast matters because isalpha is undefined for negative char
    // values, which non-ASCII bytes can be.
    std::size_t letters = 0;
    while (letters < code.size() && std::isalpha(static_cast<unsigned char>(code[letters])))
        ++letters;
    if (letters < 2 || letters > 3) return false;
    if (letters == code.size()) return true;
    if (code[letters] != '_' && code[letters] != '-') return false;
    for (std::size_t i = letters + 1; i < code.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(code[i]))) return false;
    // A separator needs something after it: "pt_BR" has 5 characters, more than 3, and passes,
    // while "pt_" has exactly 3 and fails.
    return code.size() > letters + 1;
}

} // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options options;
    // Starts at 1, as argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the following argument and moves i past it, so the loop does not read it as an
        // option. Whatever comes next is taken, even if it looks like an option: "--script
        // --headless" makes "--headless" the file name.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        unsigned long long number = 0;
        if (arg == "--help" || arg == "-h") {
            // Parsing continues after this, so a bad argument further on still makes the whole
            // call fail.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--size") {
            if (!value(text)) return std::nullopt;
            if (!parseSize(text, options.width, options.height)) {
                error = "--size wants WIDTHxHEIGHT in points, e.g. 540x960";
                return std::nullopt;
            }
        } else if (arg == "--script") {
            // Stored as given; whether the file exists is not checked here, and the same goes for
            // the two folders below.
            if (!value(options.script)) return std::nullopt;
        } else if (arg == "--data") {
            if (!value(options.dataDir)) return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(options.assetsDir)) return std::nullopt;
        } else if (arg == "--lang") {
            // Written straight into the options and checked afterwards, which does no harm because
            // a bad code discards them all.
            if (!value(options.language)) return std::nullopt;
            if (!validLanguageCode(options.language)) {
                error = "--lang wants a language code such as it, fr or pt_BR";
                return std::nullopt;
            }
        } else if (arg == "--sample") {
            options.sample = true;
        } else if (arg == "--toolkit-sample") {
            options.toolkitSample = true;
        } else if (arg == "--start") {
            if (!value(options.startPage)) return std::nullopt;
        } else if (arg == "--member") {
            if (!value(text)) return std::nullopt;
            // The parser checks only the upper limit, so 0 has to be refused separately.
            if (!parseUnsigned(text, 4, number) || number < 1) {
                error = "--member wants a family member from 1 to 4 (boy, girl, mother, father)";
                return std::nullopt;
            }
            options.member = static_cast<int>(number);
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            // The limit is the largest 32-bit value, so the cast below loses nothing.
            if (!parseUnsigned(text, 0xffffffffull, number)) {
                error = "--seed wants a number from 0 to 4294967295";
                return std::nullopt;
            }
            options.seed = static_cast<uint32_t>(number);
        } else if (arg == "--frames") {
            if (!value(text)) return std::nullopt;
            // The limit of 100 million also keeps the number within int for the cast below.
            if (!parseUnsigned(text, 100000000ull, number)) {
                error = "--frames wants a number of frames";
                return std::nullopt;
            }
            options.frames = static_cast<int>(number);
        } else {
            error = "unknown argument '" + arg + "' (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

std::string usageText() {
    // Written by hand, apart from the parser: a new option needs a branch in parseOptions() and,
    // if players should know it, a line here.
    return "Cape Crew: dress up the family as superheroes.\n"
           "\n"
           "usage: capecrew [options]\n"
           "  --size WxH      window size in points (portrait: 768x1024, 540x960, 540x1080)\n"
           "  --headless      run without a window (offscreen rendering)\n"
           "  --script FILE   play a scripted run: waits, taps, drags, keys, screenshots\n"
           "  --seed N        fix the random seed (a run then replays exactly)\n"
           "  --frames N      stop after N frames (headless runs stop after 600 by default)\n"
           "  --data DIR      keep the player's files (heroes, settings) in DIR\n"
           "  --assets DIR    read the game's pictures and sounds from DIR\n"
           "  --lang CODE     play in a language (it, fr, de, es, pt, ...) instead of the\n"
           "                  one of the desktop's locale (LANG, LC_ALL)\n"
           "  --sample        run the engine's sample scene instead of the game (developers)\n"
           "  --toolkit-sample  run the toolkit's sample page instead of the game (developers)\n"
           "  --version       print the version\n"
           "In the window: mouse = finger, Escape or Backspace = back, F11 = full screen.\n";
}

} // namespace capecrew
