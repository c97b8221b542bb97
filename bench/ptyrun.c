/* Runs a command with a fresh pseudo-terminal as its controlling terminal and
 * standard streams, the way a user's terminal session would, and drains what
 * it draws (into a file when asked), so that programs writing to /dev/tty
 * never block. Exits with the command's status.
 *
 *   ptyrun [-s COLUMNSxROWS] [-o TRANSCRIPT] [-m PEAK_RSS_FILE] -- COMMAND [ARG...]
 *
 * -m appends the command's peak resident set size in KiB, read from
 * /proc/PID/status (VmHWM) as it exits. The usual rusage figure would not
 * do: it keeps the high-water mark of the forked copy of the launcher that
 * the command replaced, which for a small program is more than its own.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

static int transcript = -1;

/* What the command drew; false once every holder of the slave side closed it. */
static bool drain(int master) {
  char bytes[65536];
  ssize_t got = read(master, bytes, sizeof bytes);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  if (got <= 0) return false;
  if (transcript >= 0 && write(transcript, bytes, (size_t)got) != got) {
    perror("ptyrun: transcript");
    exit(2);
  }
  return true;
}

static long peakRss(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* status = fopen(path, "r");
  if (!status) return -1;
  char line[256];
  long kib = -1;
  while (fgets(line, sizeof line, status)) {
    if (sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  }
  fclose(status);
  return kib;
}

/* Follows the traced command to its exit stop, draining the terminal meanwhile. */
static int traceToExit(pid_t child, int master, const char* peakName) {
  bool draining = true;
  for (;;) {
    struct pollfd ready = {.fd = master, .events = POLLIN};
    if (draining && poll(&ready, 1, 10) > 0) draining = drain(master);
    int status;
    pid_t got = waitpid(child, &status, draining ? WNOHANG : 0);
    if (got == 0) continue;
    if (got < 0) {
      if (errno == EINTR) continue;
      return 2;
    }
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      while (draining) draining = drain(master);
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
      return WEXITSTATUS(status);
    }
    int signal = WSTOPSIG(status);
    if (status >> 8 == (SIGTRAP | PTRACE_EVENT_EXIT << 8)) {
      FILE* peak = fopen(peakName, "a");
      if (!peak) {
        perror(peakName);
        return 2;
      }
      fprintf(peak, "%ld\n", peakRss(child));
      fclose(peak);
      signal = 0;
    } else if (signal == SIGTRAP) {
      /* The stop at the exec: from here on only the exit is of interest. */
      ptrace(PTRACE_SETOPTIONS, child, 0, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
      signal = 0;
    }
    ptrace(PTRACE_CONT, child, 0, signal);
  }
}

int main(int argc, char** argv) {
  struct winsize size = {.ws_col = 80, .ws_row = 25};
  const char* transcriptName = NULL;
  const char* peakName = NULL;
  int option;
  while ((option = getopt(argc, argv, "+s:o:m:")) != -1) {
    if (option == 's') {
      unsigned columns, rows;
      if (sscanf(optarg, "%ux%u", &columns, &rows) != 2) return 2;
      size.ws_col = (unsigned short)columns;
      size.ws_row = (unsigned short)rows;
    } else if (option == 'o') {
      transcriptName = optarg;
    } else if (option == 'm') {
      peakName = optarg;
    } else {
      return 2;
    }
  }
  if (optind >= argc) {
    fprintf(stderr,
            "usage: ptyrun [-s COLUMNSxROWS] [-o TRANSCRIPT] [-m PEAK_RSS_FILE] -- COMMAND "
            "[ARG...]\n");
    return 2;
  }
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    perror("ptyrun: pseudo-terminal");
    return 2;
  }
  const char* slaveName = ptsname(master);
  if (transcriptName) {
    transcript = open(transcriptName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (transcript < 0) {
      perror(transcriptName);
      return 2;
    }
  }
  pid_t child = fork();
  if (child < 0) {
    perror("ptyrun: fork");
    return 2;
  }
  if (child == 0) {
    // As from an interactive shell, whatever this was started from (nohup, a
    // script's background job): every signal at its default, none blocked.
    // An inherited SIG_IGN would cost the program a call to keep it.
    for (int number = 1; number < NSIG; ++number) signal(number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, NULL);
    setsid();
    int slave = open(slaveName, O_RDWR);
    if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(127);
    ioctl(slave, TIOCSWINSZ, &size);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2) close(slave);
    if (peakName) ptrace(PTRACE_TRACEME, 0, 0, 0);
    execvp(argv[optind], argv + optind);
    _exit(127);
  }
  if (peakName) return traceToExit(child, master, peakName);
  /* Until every holder of the slave side has closed it, which ends in EIO. */
  while (drain(master)) {
  }
  int status;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 2;
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
