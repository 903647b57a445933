#pragma once

// TagLib and Exiv2 print their complaints about damaged files to stderr, and Exiv2 must set up
// its XMP parser before threads use it. Done once, before the first read.

namespace morwick::metadata {

void quietLibraries();

} // namespace morwick::metadata
