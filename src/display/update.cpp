/*
 * Passes the gathered bytes to the sink, remembering a refused piece until the update ends.
 */
#include "display/update.h"

#include "display/screen.h"
#include "host/display_sink.h"

namespace display {

ZERODIAG_LARGE_AREA Update outgoing;

void Update::sendPiece() {
  if (!host::displaySink.write(bytes, length, false)) refused = true;
  piecesSent = true;
  length = 0;
}

bool Update::send() {
  bool whole = !refused;
  // After pieces, even an empty rest is written, as the final write; an earlier refusal does not
  // skip it.
  if (length != 0 || piecesSent) whole = host::displaySink.write(bytes, length, true) && whole;
  length = 0;
  piecesSent = false;
  refused = false;
  return whole;
}

}  // namespace display
