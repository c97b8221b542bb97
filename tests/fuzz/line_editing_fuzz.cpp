// The shared editing rules of a typed line against a small model of them:
// keys of any bytes, in UTF-8 or in an eight-bit set, with the terminal's
// editing keys set or switched off and a line of any room. After every key
// the line must hold what the model holds and the edit be the model's, and
// the line's characters, walked, must cover it exactly; anything else aborts.
//
// Input: a byte of settings (bit 0 UTF-8; bits 1-4 switch off the erase, the
// kill, the word-erase and the end-of-file key; bit 5 makes the erase key
// BS rather than DEL), a byte for the room (2 to 255), then the keys.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/line_editing.h"

namespace {

using host::Edit;

[[noreturn]] void fail(const std::string& keys, const char* what) {
  std::string shown;
  for (unsigned char key : keys) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", key);
    shown += hex;
  }
  std::fprintf(stderr, "after the keys %s: %s\n", shown.c_str(), what);
  std::abort();
}

// The length of the UTF-8 sequence at `at`, 0 where none is: the lead byte's
// pattern, continuation bytes, the shortest form, no surrogate, nothing past
// U+10FFFF.
std::size_t sequenceAt(const std::string& text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned lead = byte(at);
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x06 ? 2
                       : (lead >> 4) == 0x0E ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
  if (length == 0 || at + length > text.size()) return 0;
  char32_t point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    point = (point << 6) | (byte(at + i) & 0x3F);
  }
  static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

// Whether the rules take this sequence for a combining mark: the tables of
// marks are data, asked of the rules; how marks join a character is modelled.
bool isMark(const std::string& sequence) {
  std::string pair = "a" + sequence;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(pair.data());
  return host::characterAt(bytes, 0, pair.size(), true).length == pair.size();
}

// The line cut into characters: a control, a tab or a byte of an eight-bit
// set alone; in UTF-8 a valid sequence or an invalid byte, with the marks
// after it.
std::vector<std::string> charactersOf(const std::string& text, bool utf8) {
  std::vector<std::string> characters;
  std::size_t at = 0;
  while (at < text.size()) {
    unsigned char first = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (utf8 && !isControl(first)) {
      std::size_t base = sequenceAt(text, at);
      length = base == 0 ? 1 : base;
      for (;;) {
        std::size_t mark = at + length < text.size() ? sequenceAt(text, at + length) : 0;
        if (mark == 0 || !isMark(text.substr(at + length, mark))) break;
        length += mark;
      }
    }
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

struct Model {
  std::string line;
  int sequence = 0;  // 0 none, 1 after ESC, 2 in CSI, 3 after SS3

  void eraseOne(bool utf8) {
    auto characters = charactersOf(line, utf8);
    line.resize(line.size() - characters.back().size());
  }
  bool endsInBlank(bool utf8) const {
    char first = charactersOf(line, utf8).back()[0];
    return first == ' ' || first == '\t';
  }

  Edit key(unsigned char key, const host::EditingKeys& keys, std::size_t room) {
    if (sequence != 0 && !isControl(key)) {
      if (sequence == 1) {
        sequence = key == '[' ? 2 : key == 'O' ? 3 : 0;
      } else if (sequence == 2) {
        if (key >= 0x40 && key <= 0x7E) sequence = 0;
      } else {
        sequence = 0;
      }
      return Edit::unchanged;
    }
    sequence = 0;
    if (key == 0x1B) {
      sequence = 1;
      return Edit::unchanged;
    }
    if (key == '\r' || key == '\n') {
      line += '\n';
      return Edit::ended;
    }
    auto is = [key](int special) { return special >= 0 && key == special; };
    if (is(keys.endOfFile)) return line.empty() ? Edit::endOfInput : Edit::sent;
    if (is(keys.erase) || is(keys.kill) || is(keys.wordErase)) {
      if (line.empty()) return Edit::unchanged;
      if (is(keys.kill)) {
        line.clear();
      } else if (is(keys.erase)) {
        eraseOne(keys.utf8);
      } else {
        while (!line.empty() && endsInBlank(keys.utf8)) eraseOne(keys.utf8);
        while (!line.empty() && !endsInBlank(keys.utf8)) eraseOne(keys.utf8);
      }
      return Edit::erased;
    }
    if (line.size() + 1 >= room) return Edit::full;
    line += static_cast<char>(key);
    return Edit::typed;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::uint8_t settings = data[0];
  host::EditingKeys keys = {
      settings & 0x02 ? host::kNoKey : (settings & 0x20 ? 0x08 : 0x7F),
      settings & 0x04 ? host::kNoKey : 0x15,
      settings & 0x08 ? host::kNoKey : 0x17,
      settings & 0x10 ? host::kNoKey : 0x04,
      (settings & 0x01) != 0,
  };
  std::size_t room = 2 + data[1] % (host::kMostTyped - 1);
  host::TypedLine line = {};
  Model model;
  std::string typed;
  for (std::size_t i = 2; i < size; ++i) {
    typed += static_cast<char>(data[i]);
    Edit edit = host::editTyped(line, data[i], keys, room);
    if (edit != model.key(data[i], keys, room)) fail(typed, "the edit is not the model's");
    std::string held(reinterpret_cast<const char*>(line.bytes), line.length);
    if (held != model.line) fail(typed, "the line is not the model's");
    if (line.length > room) fail(typed, "the line outgrew its room");
    std::size_t at = 0;
    std::size_t characters = 0;
    while (at < line.length) {
      host::Character character = host::characterAt(line.bytes, at, line.length, keys.utf8);
      if (character.length == 0 || character.baseLength > character.length) {
        fail(typed, "a character of no bytes, or its base longer than itself");
      }
      unsigned char first = line.bytes[at];
      bool cellsRight = first == '\t'      ? character.cells == 0
                        : isControl(first) ? character.cells == 2
                                           : character.cells == 1 || character.cells == 2;
      if (!cellsRight) fail(typed, "a character's cells are not what a terminal shows");
      at += character.length;
      ++characters;
    }
    if (at != line.length) fail(typed, "the characters overrun the line");
    if (characters != charactersOf(model.line, keys.utf8).size()) {
      fail(typed, "the line's characters are not the model's");
    }
    if (edit == Edit::ended || edit == Edit::sent || edit == Edit::endOfInput) {
      line = {};
      model = {};
    }
  }
  return 0;
}
