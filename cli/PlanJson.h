#pragma once

// Reads the JSON output of an earlier run as a plan: an array of objects, of which the keys
// folder, original and name are taken (strings) and every other key is passed over. Strings
// come back as the bytes the tool wrote them from: the escape \udcXX (XX from 80 to ff) of a
// byte that is not UTF-8 gives that byte, any other character its UTF-8, so a name written by
// JsonWriter (or by Python's json with os.fsdecode) reads back byte for byte.

#include "cli/PlanEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace morwick::cli {

struct PlanJsonRead {
    std::vector<PlanEntry> entries;
    // Where and why the text is not such an array ("line 3, column 7: ..."); empty when it is.
    std::string error;
};

PlanJsonRead readPlanJson(std::string_view json);

} // namespace morwick::cli
