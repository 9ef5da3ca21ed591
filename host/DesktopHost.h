#pragma once
// The desktop host: parses the command line, opens the window (or the
// headless offscreen context), runs the frame loop and maps SDL input to
// the engine's touches and keys.

namespace capecrew {

/// Runs the game as the command line asks; returns the process exit code.
int runDesktop(int argc, char** argv);

} // namespace capecrew
