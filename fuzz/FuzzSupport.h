#pragma once
// What the fuzz targets share: a quiet engine set up once without a window,
// a scratch folder for readers that take a file, a count of the error lines
// a run logged, and the check that stops a run when a reader breaks its word.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace capecrew::fuzz {

/// Sets up the engine once (virtual clock, scratch folder as writable
/// directory and asset root, log lines counted instead of printed).
void setUp();

/// The scratch folder, ending with '/'.
const std::string& scratchDir();
/// Writes bytes to name in the scratch folder; returns the full path.
std::string writeScratch(const std::string& name, const uint8_t* data, std::size_t size);
/// True when a copy of path kept aside as unreadable holds exactly bytes.
bool keptAsideAsItWas(const std::string& path, const std::vector<uint8_t>& bytes);
/// Empties the scratch folder (files a reader kept aside included).
void clearScratch();
/// Drains the autorelease pool and empties the sprite-frame and animation caches.
void endRun();

/// Error lines logged since the last resetLog(), and how many named text.
void resetLog();
int errorLines();
int errorLinesNaming(const std::string& text);

/// Stops the run with what when ok is false (an abort under libFuzzer; the
/// replay test installs a handler that records a test failure instead).
void check(bool ok, const char* what);
/// Replaces what a failed check does (nullptr: print and abort).
void setCheckHandler(std::function<void(const char*)> handler);

} // namespace capecrew::fuzz
