/* The yardstick: the least C program that does zerodiag's job on Linux. It
 * opens null1.dat, reads it in 128-byte pieces, takes 25 numbers by the same
 * token and line rules, moves each row's rightmost zero onto the diagonal and
 * draws both displays on /dev/tty with one write per statement: the erase, the
 * text in UTF-8, CR LF line ends. No signals, no terminal settings, no
 * run-time error message: a failure only gives a nonzero exit status. Linked
 * statically, so that it starts as cheaply as a program can. Separators, and
 * the rest of a line, are passed over eight bytes at a time, as fast as plain
 * C scans them.
 */
#include <fcntl.h>
#include <stdint.h>
#include <string.h>
#include <unistd.h>

enum { kPiece = 128, kSize = 5, kMaxToken = 32, kEndOfText = 0x1A };

static unsigned char piece[kPiece];
static int pos, end;
static int input;
static int tty = -1;
static int16_t matrix[kSize][kSize];

/* Eight bytes as one word, in whatever order the machine keeps them: the
 * tests below only ask whether some byte of the word stops a scan, and the
 * bytes of a word that does are then taken one by one. */
typedef uint64_t word;
#define ONES ((word)0x0101010101010101u)
#define HIGH_BITS (ONES * 0x80)

static word load(const unsigned char* at) {
  word bytes;
  memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

/* Nonzero exactly when some byte of w is zero: a borrow can only start at a
 * zero byte, so no byte before the first zero one is marked. */
static word hasZero(word w) {
  return (w - ONES) & ~w & HIGH_BITS;
}

static word hasByte(word w, unsigned char byte) {
  return hasZero(w ^ (ONES * byte));
}

/* Nonzero when some byte of w is above n (n < 0x80): the low seven bits plus
 * 0x7F - n carry into the top bit for those above n, and never out of the byte. */
static word hasAbove(word w, unsigned char n) {
  return (((w & ~HIGH_BITS) + ONES * (0x7F - n)) | w) & HIGH_BITS;
}

/* Whether the piece has a byte to give, refilled when it is used up. */
static int more(void) {
  if (pos < end) return 1;
  ssize_t got = read(input, piece, kPiece);
  if (got < 0) _exit(5);
  pos = 0;
  end = (int)got;
  return end > 0;
}

static int isSeparator(unsigned char byte) {
  return byte <= ' ' && byte != kEndOfText;
}

static word stopsSkip(word w) {
  return hasAbove(w, ' ') | hasByte(w, kEndOfText);
}

static word stopsLine(word w) {
  return hasByte(w, '\r') | hasByte(w, kEndOfText);
}

/* Past the whole words from at on, before last, in which no byte stops the scan. */
static const unsigned char* passWords(const unsigned char* at, const unsigned char* last,
                                      word (*stops)(word)) {
  for (long words = (last - at) / (long)sizeof(word); words > 0 && !stops(load(at)); --words) {
    at += sizeof(word);
  }
  return at;
}

/* The first byte that is no separator, not taken; -1 at the end of the data. */
static int skipSeparators(void) {
  while (more()) {
    const unsigned char* last = piece + end;
    const unsigned char* at = passWords(piece + pos, last, stopsSkip);
    while (at < last && isSeparator(*at)) ++at;
    pos = (int)(at - piece);
    if (at < last) return *at;
  }
  return -1;
}

static int32_t readNumber(void) {
  int byte = skipSeparators();
  if (byte < 0 || byte == kEndOfText) return 0;
  char token[kMaxToken];
  int length = 0;
  while (length < kMaxToken && more() && piece[pos] > ' ') token[length++] = (char)piece[pos++];
  int at = 0;
  int negative = token[0] == '-';
  if (token[0] == '-' || token[0] == '+') ++at;
  if (at == length) _exit(106);
  uint32_t limit = negative ? 2147483648u : 2147483647u;
  uint32_t value = 0;
  for (; at < length; ++at) {
    uint32_t digit = (uint32_t)(token[at] - '0');
    if (digit > 9 || value > (limit - digit) / 10) _exit(106);
    value = value * 10 + digit;
  }
  return (int32_t)(negative ? 0u - value : value);
}

/* Past the next CR, and an LF right after it; or up to a 0x1A or the end of the data. */
static void skipLine(void) {
  while (more()) {
    const unsigned char* last = piece + end;
    const unsigned char* at = passWords(piece + pos, last, stopsLine);
    while (at < last && *at != '\r' && *at != kEndOfText) ++at;
    pos = (int)(at - piece);
    if (at == last) continue;
    if (*at == kEndOfText) return;
    ++pos;
    if (more() && piece[pos] == '\n') ++pos;
    return;
  }
}

static void draw(const void* bytes, size_t count) {
  if (tty >= 0) (void)!write(tty, bytes, count);
}

#define DRAW(literal) draw(literal, sizeof literal - 1)

static void showMatrix(const char* heading, size_t length) {
  draw(heading, length);
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) {
      char field[12];
      char* at = field + sizeof field;
      int32_t value = matrix[row][col];
      uint32_t magnitude = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
      do *--at = (char)('0' + magnitude % 10);
      while ((magnitude /= 10) != 0);
      if (value < 0) *--at = '-';
      while (field + sizeof field - at < 4) *--at = ' ';
      draw(at, (size_t)(field + sizeof field - at));
    }
    DRAW("\r\n");
  }
}

int main(void) {
  static const char kSource[] = "Исходный массив\r\n";
  static const char kResult[] = "Результирующий массив\r\n";
  tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  DRAW("\x1b[H\x1b[2J");
  input = open("null1.dat", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (input < 0) _exit(2);
  for (int row = 0; row < kSize; ++row) {
    for (int col = 0; col < kSize; ++col) matrix[row][col] = (int16_t)readNumber();
    skipLine();
  }
  close(input);
  showMatrix(kSource, sizeof kSource - 1);
  DRAW("\r\n");
  for (int row = 0; row < kSize; ++row) {
    int zero = -1;
    for (int col = 0; col < kSize; ++col) {
      if (matrix[row][col] == 0) zero = col;
    }
    if (zero < 0) continue;
    matrix[row][zero] = matrix[row][row];
    matrix[row][row] = 0;
  }
  showMatrix(kResult, sizeof kResult - 1);
  _exit(0);
}
