/*
 * Passes the command line to the desktop host and returns its exit code.
 */
#include "host/DesktopHost.h"

int main(int argc, char** argv) {
    return capecrew::runDesktop(argc, argv);
}
