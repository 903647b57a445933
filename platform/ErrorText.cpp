#include "platform/ErrorText.h"

#include <cstring>

namespace morwick::platform {

std::string errorText(int error) {
    if (error == 0)
        return {};
    // The GNU strerror_r: thread-safe, unlike strerror, and it may return a static text.
    char buffer[256];
    return strerror_r(error, buffer, sizeof buffer);
}

} // namespace morwick::platform
