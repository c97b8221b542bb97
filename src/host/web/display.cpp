// The page's terminal widget as the display, and its keys as the keyboard.
#include "host/display.h"
#include "host/host.h"
#include "host/seams.h"
#include "host/web/page.h"
#include "host/web/run.h"

namespace host {

namespace web {

namespace {

// The widget's size, asked once and again only after a resize.
struct Widget {
  bool sized;
  bool sizeKnown;
  std::uint16_t columns;
  std::uint16_t rows;
};

Widget widget;

}  // namespace

}  // namespace web

using web::widget;

bool displayAttached() {
  const testing::FakeDisplay* fake = testDisplay();
  std::uint16_t columns, rows;
  return fake ? fake->write != nullptr : web::terminalSize(columns, rows);
}

bool displaySize(std::uint16_t& columns, std::uint16_t& rows) {
  if (const testing::FakeDisplay* fake = testDisplay())
    return testDisplaySize(*fake, columns, rows);
  if (!widget.sized) {
    widget.sized = true;
    widget.sizeKnown = web::terminalSize(widget.columns, widget.rows);
  }
  if (!widget.sizeKnown) return false;
  columns = widget.columns;
  rows = widget.rows;
  return true;
}

bool writeDisplay(const std::uint8_t* bytes, std::size_t count) {
  if (const testing::FakeDisplay* fake = testDisplay())
    return writeTestDisplay(*fake, bytes, count);
  web::writeToTerminal(bytes, count);
  return true;
}

// The widget takes UTF-8.
Charset terminalCharset() {
  return Charset::kUtf8;
}

const Glyph* displayGlyphs() {
  const testing::FakeDisplay* fake = testDisplay();
  return fake ? testDisplayGlyphs(*fake) : glyphsFor(terminalCharset()).data();
}

// Nothing else draws on the widget while a run has it.
bool takeDisplayBack() {
  return false;
}

void forgetDisplaySize() {
  widget.sized = false;
}

void emptyKeyboard() {
  if (!testDisplay()) web::discardTypedKeys();
}

Outcome readKeyboardLine(std::uint8_t* bytes, std::uint16_t capacity) {
  if (testDisplay()) return {0, kSuccess};
  return web::readTypedLine(bytes, capacity);
}

}  // namespace host
