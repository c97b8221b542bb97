/*
 * Puts the bytes, if there are any, then finishes the statement in either case, so an empty text
 * still ends one.
 */
#include "statements.h"

#include <cstdint>

#include "textio/services.h"
#include "textio/text_file.h"
#include "textio/writer.h"

namespace zdtest {

void writeStatement(std::string_view bytes) {
  if (!bytes.empty()) {
    textio::putBytes(textio::standardOutput, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                     static_cast<std::int32_t>(bytes.size()));
  }
  textio::finishStatement(textio::standardOutput);
}

}  // namespace zdtest
