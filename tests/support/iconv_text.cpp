/*
 * Converts a whole string with one iconv call and gives an empty string on any failure.
 */
#include "iconv_text.h"

#include <iconv.h>

namespace zdtest {

std::string convert(const char* to, const char* from, std::string bytes) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return "";
  // A single call has to fit everything; if this room ran out, iconv would fail and the result be
  // empty.
  std::string out(bytes.size() * 4 + 4, '\0');
  char* in = bytes.data();
  std::size_t inLeft = bytes.size();
  char* at = out.data();
  std::size_t outLeft = out.size();
  std::size_t done = iconv(converter, &in, &inLeft, &at, &outLeft);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1) || inLeft != 0) return "";
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace zdtest
