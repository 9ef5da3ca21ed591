#pragma once
// Damaged content is said once: the first page that meets a missing or
// damaged file logs its line, the pages after it stay quiet. A new set of
// asset roots (another copy of the game's files) is met afresh.

#include <string>

/// True the first time it is asked about name under the current asset roots.
bool firstReportOf(const std::string& name);
