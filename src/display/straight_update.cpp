#include "display/straight_update.h"

#include <cstddef>
#include <cstring>

#include "display/charset.h"

namespace display {

namespace {

// Cells that the display shows already, up to this many between the cursor
// and the next changed cell, are crossed by drawing them again, a byte each:
// the cursor moves' choice for so short a way (cursor_moves.cpp).
constexpr int kLongestRewrite = 3;

static_assert(sizeof(Glyph) == kGlyphCopy && offsetof(Glyph, bytes) == 0);

// Both bytes in one comparison.
bool sameBits(const Cell& a, const Cell& b) {
  std::uint16_t x;
  std::uint16_t y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

}  // namespace

// The budget of instructions a statement write: a statement's few cells
// cost their glyphs' bytes and a check each, not a diff and a priced move.
bool drawStraight(DisplayModel& model, Screen& memory, Position cursor, Update& update) {
  if (!model.shownValid || !model.cursorKnown || !model.penKnown || model.pen != kNormalAttribute) {
    return false;
  }
  int row = model.top + model.cursorRow;
  int from = model.cursorColumn;
  int count = 0;
  // Short of the last column, where autowrap is the general diff's to handle.
  Rect damage = memory.damaged();
  if (!damage.empty()) {
    if (damage.top != row || damage.bottom != row + 1 || damage.left != from ||
        damage.right >= model.visibleColumns) {
      return false;
    }
    count = damage.right - from;
  }
  // The next row is one the display shows: the cursor's row is kept in view.
  bool nextLine = cursor.column == 0 && cursor.row == row + 1;
  if (!nextLine && (cursor.row != row || cursor.column != from + count)) return false;
  // The glyphs go in past the update's end, which moves only once all is
  // known to be such a change; room for them all, so that none is sent early.
  if (update.length + static_cast<std::size_t>(count) * kGlyphCopy + 2 > kUpdateCapacity) {
    return false;
  }
  const Cell* now = memory.rowStart(row) + from;
  Cell* was = model.shownRow(row) + from;
  const Glyph* glyphs = model.glyphs;
  std::uint8_t* out = update.bytes + update.length;
  std::uint8_t* changedTo = out;  // the end of the glyphs up to the last changed cell
  int unchanged = 0;              // cells shown already since then
  for (int i = 0; i < count; ++i) {
    Cell cell = now[i];
    if (((cell.attribute ^ kNormalAttribute) & ~kBlinkBit) != 0) return false;
    const Glyph& glyph = glyphs[cell.character];
    std::memcpy(out, &glyph, kGlyphCopy);
    out += glyph.length;
    if (!sameBits(cell, was[i]) && !looksTheSame(cell, was[i])) {
      changedTo = out;
      unchanged = 0;
    } else if (++unchanged > kLongestRewrite || glyph.length != 1) {
      return false;
    }
  }
  for (int i = 0; i < count; ++i) was[i] = now[i];
  // Up to the cursor, unless it goes on to the next row: the cells after the
  // last that changed are shown already.
  if (nextLine) {
    std::memcpy(changedTo, "\r\n", 2);  // CR LF, never on the display's bottom row: no scroll
    out = changedTo + 2;
    model.cursorColumn = 0;
    ++model.cursorRow;
  } else {
    model.cursorColumn = from + count;
  }
  update.length = static_cast<std::size_t>(out - update.bytes);
  memory.takeDamage();
  return true;
}

}  // namespace display
