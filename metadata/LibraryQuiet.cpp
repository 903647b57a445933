#include "metadata/LibraryQuiet.h"

#include <exiv2/exiv2.hpp>
#include <mutex>
#include <taglib/tdebuglistener.h>

namespace morwick::metadata {

namespace {

class SilentListener : public TagLib::DebugListener {
public:
    void printMessage(const TagLib::String&) override {}
};

void silentExiv2(int, const char*) {}

} // namespace

void quietLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        static SilentListener listener;
        TagLib::setDebugListener(&listener);
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(silentExiv2);
        Exiv2::XmpParser::initialize();
    });
}

} // namespace morwick::metadata
