#include "filelist/ReportDetail.h"

#include "platform/ErrorText.h"

namespace morwick::filelist {

std::string detailText(std::int32_t detail) {
    if (const int row = detailRow(detail); row > 0)
        return "Row " + std::to_string(row) + " has the same new name";
    return platform::errorText(detail);
}

} // namespace morwick::filelist
