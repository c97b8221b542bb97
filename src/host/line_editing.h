// The shared editing rules of a line typed for the program: what a key does
// to the line so far, and which of its bytes make one character on the
// screen. The same on every host; it names no system, so any host (the
// page's too) builds it.
//
// A host reads the keys its own way and gives each to editTyped with the
// terminal's editing keys; whenever the result says the line changed, it
// shows the line anew, a character at a time as characterAt walks it (the
// POSIX host hands the line to pc/, which draws it into screen memory); an
// ended line goes to the caller, and the next starts empty:
//
//   host::TypedLine line = {};
//   const host::EditingKeys keys = {0x7F, 0x15, 0x17, 0x04, true};  // DEL ^U ^W ^D, UTF-8
//   switch (host::editTyped(line, key, keys, room)) {
//     case host::Edit::ended: ...  // line.bytes, line.length: the text and its LF
//   }
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

// DOS's longest typed line, its line end included.
constexpr std::size_t kMostTyped = 255;
// An editing key the terminal has switched off.
constexpr int kNoKey = -1;

// The keys that edit, as the terminal has them, and how it sends characters.
struct EditingKeys {
  int erase;      // takes back the last character
  int kill;       // the whole line
  int wordErase;  // the blanks at the end, then the word before them
  int endOfFile;  // at the line's start the end of the input; after text, the text
  bool utf8;      // a character is a UTF-8 sequence; otherwise each byte is one
};

struct TypedLine {
  std::uint8_t bytes[kMostTyped];
  std::uint16_t length;
  // How far the escape sequence of a key that is no text (an arrow, a
  // function key, Alt and a key) has come: nothing of it goes into the line.
  std::uint8_t sequence;
};

enum class Edit : std::uint8_t {
  typed,       // the key went into the line
  erased,      // characters were taken back from its end
  unchanged,   // nothing to take back, or a part of a key that is no text
  full,        // no room for it: the bell, as DOS's full line rings it
  ended,       // Enter: the line ends with LF, as the terminal ends one
  sent,        // the end-of-file key after text: the text, with no line end
  endOfInput,  // the end-of-file key at the line's start: no text, the input's end
};

// room: the bytes the caller takes, the LF included (2 to kMostTyped; more
// counts as kMostTyped).
Edit editTyped(TypedLine& line, std::uint8_t key, const EditingKeys& keys, std::size_t room);

enum class Shown : std::uint8_t {
  glyph,    // a character of the set
  invalid,  // a byte that is no character of the set (UTF-8 only)
  control,  // a C0 control or DEL, shown as ^ and its letter
  tab,      // blanks to the next tab stop
};

// One character as the screen shows it.
struct Character {
  std::uint16_t length;     // its bytes, with the combining marks that follow it
  std::uint8_t baseLength;  // the bytes of its first code point
  std::uint8_t cells;       // a terminal's: a wide one 2, a control 2, a tab 0 (its column decides)
  Shown shown;
  char32_t point;  // a glyph's first code point; in an eight-bit set its byte
};

// The character at `at` (before length) of a line's bytes. An erase takes
// back exactly one of these.
Character characterAt(const std::uint8_t* bytes, std::size_t at, std::size_t length, bool utf8);

}  // namespace host
