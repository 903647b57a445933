#pragma once

// The records of the tool's JSON output, read by a real parser (Python's), as the same records
// the plain output gives.

#include "cli/CliProcess.h"

#include <string>
#include <vector>

namespace cli_test {

// A JSON output whose objects do not hold exactly the tool's keys fails the test.
std::vector<Record> parseJsonRecords(const std::string& json);

} // namespace cli_test
