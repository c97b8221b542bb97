// What the presenter knows of the display: the cells it shows, its cursor, its
// pen, whether autowrap is off and whether an update reached it only in part.
// Only the presenter and its cursor moves use it.
#pragma once

#include <cstdint>

#include "display/charset.h"
#include "display/screen.h"

namespace display {

struct DisplayModel {
  int columns;  // of screen memory
  // What of screen memory the display shows, never wrapped by it: its
  // visibleColumns first columns of the visibleRows rows from row top on.
  int visibleColumns;
  int visibleRows;
  int top;
  bool shownValid;
  int cursorColumn;
  int cursorRow;
  bool cursorKnown;
  std::uint8_t pen;  // the attribute the display draws in
  bool penKnown;
  bool autowrapOff;
  bool cutOff;  // an update did not reach the display whole
  // The display is as tall as screen memory, so that its own scroll is ours.
  bool scrollsWithScreen;
  const Glyph* glyphs;  // each screen byte in the display's character set
  // In screen-memory cells, row by row: valid once all of it was drawn. Last,
  // so that the fields above share a page with the cells a screen uses: the
  // budget of page faults a run.
  Cell shown[kMaxScreenSide * kMaxScreenSide];

  Cell* shownRow(int row) { return &shown[row * columns]; }
  const Cell* shownRow(int row) const { return &shown[row * columns]; }
  // The display's row, as the cursor moves count it.
  const Cell* shownOnDisplayRow(int row) const { return shownRow(row + top); }
};

// The same colours: blink is not shown.
inline bool samePen(const Cell& a, const Cell& b) {
  return ((a.attribute ^ b.attribute) & ~kBlinkBit) == 0;
}

// The same glyph in the same colours.
inline bool looksTheSame(const Cell& a, const Cell& b) {
  return kCodePoints[a.character] == kCodePoints[b.character] && samePen(a, b);
}

}  // namespace display
