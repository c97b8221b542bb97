/* The yardstick: the least C program that does zerodiag's job on Linux. It
 * opens null1.dat, reads it in 128-byte pieces, takes 25 numbers by the same
 * token and line rules, moves each row's rightmost zero onto the diagonal and
 * draws both displays on /dev/tty with one write per statement: the erase, the
 * text in UTF-8, CR LF line ends. No signals, no terminal settings, no
 * run-time error message: a failure only gives a nonzero exit status. Linked
 * statically, so that it starts as cheaply as a program can.
 */
#include <fcntl.h>
#include <stdint.h>
#include <unistd.h>

enum { kPiece = 128, kSize = 5, kMaxToken = 32, kEndOfText = 0x1A };

static unsigned char piece[kPiece];
static int pos, end;
static int input;
static int tty = -1;
static int16_t matrix[kSize][kSize];

/* The next byte without taking it; -1 at the end of the data or a failure. */
static int peek(void) {
  if (pos == end) {
    ssize_t got = read(input, piece, kPiece);
    if (got < 0) _exit(5);
    pos = 0;
    end = (int)got;
    if (end == 0) return -1;
  }
  return piece[pos];
}

static int32_t readNumber(void) {
  int byte;
  while ((byte = peek()) >= 0 && byte <= ' ' && byte != kEndOfText) ++pos;
  if (byte < 0 || byte == kEndOfText) return 0;
  char token[kMaxToken];
  int length = 0;
  while (length < kMaxToken && (byte = peek()) > ' ') {
    token[length++] = (char)byte;
    ++pos;
  }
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

static void skipLine(void) {
  int byte;
  while ((byte = peek()) >= 0 && byte != '\r' && byte != kEndOfText) ++pos;
  if (byte != '\r') return;
  ++pos;
  if (peek() == '\n') ++pos;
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
