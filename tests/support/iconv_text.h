// Text converted by the C library's iconv, the reference the glyph tables are
// held against.
#pragma once

#include <string>

namespace zdtest {

// The bytes in the set named to, from the set named from; empty when iconv
// lacks either set or cannot convert every byte.
std::string convert(const char* to, const char* from, std::string bytes);

}  // namespace zdtest
