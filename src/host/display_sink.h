// Where the display's bytes go: the user's terminal or console, as the
// system has it, in one table that a test replaces with a fake display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host {

// What happened to the display since the display last asked.
enum DisplayRequest : std::uint8_t {
  kRepaint = 1,  // something else drew on it, or it was taken back (fg)
  kResize = 2,   // its size changed
  // Another job's for now (the run is in the background): nothing is drawn,
  // and what it shows is unknown once it is the run's again.
  kAway = 4,
};

struct DisplaySink {
  // Without a display nothing is shown, and nothing need be drawn.
  bool (*attached)();
  // The kind of terminal as the system names it (TERM), empty when it does not.
  std::string_view (*terminalType)();
  // The character set it takes, as the system names it ("UTF-8", "KOI8-R"),
  // empty when nothing says.
  std::string_view (*codeset)();
  // Its size in cells, when it says.
  bool (*size)(std::uint16_t& columns, std::uint16_t& rows);
  // Bytes of an update, all of them, however many calls the system needs;
  // false when it refused them or took only a part. `ends` is false for a
  // piece that more of the same update follows.
  bool (*write)(const std::uint8_t* bytes, std::size_t count, bool ends);
  // The DisplayRequest bits set since the last call; async-signal-safe to set.
  std::uint8_t (*takeRequests)();
};
extern DisplaySink displaySink;
extern const DisplaySink kSystemDisplaySink;

}  // namespace host
