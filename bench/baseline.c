/* The yardstick: the least C program that does zerodiag's job on Linux and
 * owns the terminal as zerodiag must. It opens /dev/tty (and reopens a closed
 * standard stream on /dev/null only when the terminal's descriptor shows that
 * one may be closed), asks the terminal's size, holds SIGTTOU, puts a handler
 * on each signal that would end or stop the process (where the disposition
 * was the default; one that comes while its own is replaced waits till that
 * is known), takes the settings (echo and output processing off) when in the
 * foreground, and gives them back on every way out: at the end, and in a
 * handler before the signal ends or stops it. It
 * sends the same bytes as zerodiag in the same writes, one a statement: the
 * resetting erase, the text in UTF-8, CR LF line ends. It opens null1.dat,
 * reads it in 128-byte pieces and takes 25 numbers by the same token and
 * line rules, and moves each row's rightmost zero onto the diagonal. No screen
 * memory, no run-time error message: a failure only gives a nonzero exit
 * status. Linked statically, so that it starts as cheaply as a program can.
 * Separators, and the rest of a line, are passed over eight bytes at a time,
 * as fast as plain C scans them; the C library's calls are used as they are.
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

enum { kPiece = 128, kSize = 5, kMaxToken = 32, kEndOfText = 0x1A, kBreakStatus = 255 };

static unsigned char piece[kPiece];
static int pos, end;
static int input;
static int tty = -1;
static int16_t matrix[kSize][kSize];

/* The terminal as found, and whether the run holds it. */
static struct termios asFound;
static volatile sig_atomic_t taken;
static volatile sig_atomic_t interruptKey;
/* The signal whose disposition is being replaced, and whether it came meanwhile. */
static volatile sig_atomic_t replacing, cameWhileReplaced;
static sigset_t handled, maskAsFound;

/* The signals zerodiag handles: every one whose default ends the process,
 * the stop and the resume, the resize, and SIGPIPE (ignored). */
static const int kEnding[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,  SIGVTALRM,
                              SIGPROF, SIGXCPU, SIGXFSZ, SIGSYS,  SIGSEGV, SIGBUS,   SIGFPE,
                              SIGILL,  SIGTRAP, SIGABRT, SIGIO,   SIGPWR,  SIGSTKFLT};

static int setSettings(const struct termios* wanted) {
  return ioctl(tty, TCSETS, wanted);
}

static void giveBack(void) {
  if (taken) setSettings(&asFound);
  taken = 0;
}

/* Taken before they are set, so that a handler in between gives back the
 * settings as found. */
static void takeSettings(void) {
  if (tty < 0 || taken || tcgetpgrp(tty) != getpgrp()) return;
  if (tcgetattr(tty, &asFound) != 0) return;
  struct termios running = asFound;
  running.c_lflag &= ~(tcflag_t)(ECHO | ECHOCTL);
  running.c_lflag |= NOFLSH;
  running.c_oflag &= ~(tcflag_t)OPOST;
  taken = 1;
  if (setSettings(&running) != 0) taken = 0;
}

/* A signal that comes while its own disposition is replaced waits till it is
 * known whether it was ignored. */
static int waits(int number) {
  if (replacing != number) return 0;
  cameWhileReplaced = 1;
  return 1;
}

static void setDisposition(int number, void (*handler)(int)) {
  struct sigaction action = {0};
  action.sa_handler = handler;
  action.sa_mask = handled;
  sigaction(number, &action, NULL);
}

static void raiseAgain(int number) {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  sigprocmask(SIG_UNBLOCK, &only, NULL);
  raise(number);
}

static void onEnding(int number) {
  if (waits(number)) return;
  giveBack();
  setDisposition(number, SIG_DFL);
  raiseAgain(number);
}

static void onStop(int number) {
  if (waits(number)) return;
  giveBack();
  setDisposition(number, SIG_DFL);
  raiseAgain(number);
  setDisposition(number, onStop);
}

static void onResume(int number) {
  if (waits(number)) return;
  takeSettings();
}

static void onInterrupt(int number) {
  if (waits(number)) return;
  interruptKey = 1;
}

static void onResize(int number) {
  (void)waits(number);
}

/* Puts the handler on number where the disposition was the default. */
static void handle(int number, void (*handler)(int)) {
  struct sigaction action = {0}, found;
  action.sa_handler = handler;
  action.sa_mask = handled;
  cameWhileReplaced = 0;
  replacing = number;
  sigaction(number, &action, &found);
  int wasDefault = found.sa_handler == SIG_DFL && !(found.sa_flags & SA_SIGINFO);
  if (handler != SIG_IGN && !wasDefault) sigaction(number, &found, NULL);
  replacing = 0;
  if (cameWhileReplaced && wasDefault) raise(number);
}

static void installHandlers(void) {
  sigemptyset(&handled);
  for (size_t i = 0; i < sizeof kEnding / sizeof kEnding[0]; ++i) sigaddset(&handled, kEnding[i]);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) sigaddset(&handled, number);
  sigaddset(&handled, SIGINT);
  sigaddset(&handled, SIGTSTP);
  sigaddset(&handled, SIGTTIN);
  sigaddset(&handled, SIGCONT);
  sigaddset(&handled, SIGWINCH);
  sigaddset(&handled, SIGPIPE);
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGTTOU);
  sigprocmask(SIG_BLOCK, &held, &maskAsFound);
  handle(SIGINT, onInterrupt);
  handle(SIGTSTP, onStop);
  handle(SIGTTIN, onStop);
  handle(SIGCONT, onResume);
  handle(SIGWINCH, onResize);
  handle(SIGPIPE, SIG_IGN);
  for (size_t i = 0; i < sizeof kEnding / sizeof kEnding[0]; ++i) handle(kEnding[i], onEnding);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) handle(number, onEnding);
  takeSettings();
}

/* The terminal above the standard numbers; a closed standard stream, which
 * only a terminal landing at 0-2 (or none at all) can show, is reopened on
 * /dev/null. */
static void openTerminal(void) {
  tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty > 2) return;
  if (tty >= 0) {
    int moved = fcntl(tty, F_DUPFD_CLOEXEC, 3);
    close(tty);
    tty = moved;
  }
  struct pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  poll(standard, 3, 0);
  for (int fd = 0; fd < 3; ++fd) {
    if (standard[fd].revents & POLLNVAL) open("/dev/null", O_RDWR);
  }
}

static _Noreturn void finish(int status) {
  giveBack();
  sigset_t ending = maskAsFound;
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTTOU);
  sigprocmask(SIG_SETMASK, &ending, NULL);
  _exit(status);
}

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
  if (got < 0) finish(5);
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
  if (at == length) finish(106);
  uint32_t limit = negative ? 2147483648u : 2147483647u;
  uint32_t value = 0;
  for (; at < length; ++at) {
    uint32_t digit = (uint32_t)(token[at] - '0');
    if (digit > 9 || value > (limit - digit) / 10) finish(106);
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

/* One statement's bytes in one write; the interrupt key ends the run after it. */
static void draw(const void* bytes, size_t count) {
  if (tty >= 0) (void)!write(tty, bytes, count);
  if (interruptKey) {
    if (tty >= 0) (void)!write(tty, "^C\r\n", 4);
    finish(kBreakStatus);
  }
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
  openTerminal();
  struct winsize size;
  if (tty >= 0) ioctl(tty, TIOCGWINSZ, &size);
  installHandlers();
  /* SGR 0, IRM off, DECAWM on, DECLRMM off, G0 ASCII, DECSTBM reset; ED 2. */
  DRAW("\x1b[m\x1b[4l\x1b[?7h\x1b[?69l\x1b(B\x1b[r\x1b[2J");
  input = open("null1.dat", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (input < 0) finish(2);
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
  finish(0);
}
