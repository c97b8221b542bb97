/* Runs a command with a fresh pseudo-terminal as its controlling terminal and
 * standard streams, the way a user's terminal session would, and drains what
 * it draws (into a file when asked), so that programs writing to /dev/tty
 * never block. Exits with the command's status.
 *
 *   ptyrun [-s COLUMNSxROWS] [-o TRANSCRIPT] -- COMMAND [ARG...]
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

int main(int argc, char** argv) {
  struct winsize size = {.ws_col = 80, .ws_row = 25};
  const char* transcriptName = NULL;
  int option;
  while ((option = getopt(argc, argv, "+s:o:")) != -1) {
    if (option == 's') {
      unsigned columns, rows;
      if (sscanf(optarg, "%ux%u", &columns, &rows) != 2) return 2;
      size.ws_col = (unsigned short)columns;
      size.ws_row = (unsigned short)rows;
    } else if (option == 'o') {
      transcriptName = optarg;
    } else {
      return 2;
    }
  }
  if (optind >= argc) {
    fprintf(stderr, "usage: ptyrun [-s COLUMNSxROWS] [-o TRANSCRIPT] -- COMMAND [ARG...]\n");
    return 2;
  }
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    perror("ptyrun: pseudo-terminal");
    return 2;
  }
  const char* slaveName = ptsname(master);
  int transcript = -1;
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
    setsid();
    int slave = open(slaveName, O_RDWR);
    if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(127);
    ioctl(slave, TIOCSWINSZ, &size);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2) close(slave);
    execvp(argv[optind], argv + optind);
    _exit(127);
  }
  /* Until every holder of the slave side has closed it, which ends in EIO. */
  char bytes[65536];
  for (;;) {
    ssize_t got = read(master, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    if (transcript >= 0 && write(transcript, bytes, (size_t)got) != got) {
      perror("ptyrun: transcript");
      return 2;
    }
  }
  int status;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return 2;
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
