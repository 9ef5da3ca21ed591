#include "host/DesktopHost.h"

int capecrew::runDesktop(int, char**) { return 0; }
