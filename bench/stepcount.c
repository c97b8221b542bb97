/* Counts the instructions a program runs on the real processor, one at a
 * time (ptrace's single step), and says where its system calls and the entry
 * to main fall in that count, so that a run's cost can be cut into its
 * phases. x86-64 Linux only; the program must be linked statically and not
 * as a position-independent executable, so that main's address is the one
 * in its symbol table.
 *
 *   stepcount OUT MAIN_ADDRESS -- PROGRAM [ARG...]
 *
 * Writes into OUT (not to standard output, which may be the program's
 * terminal) one line an event, each with the instructions run before it:
 *   COUNT main
 *   COUNT call NUMBER ARG0 ARG1 ARG2 RESULT [PATH]   (PATH for open and openat)
 *   COUNT end
 * A system call's line carries the count up to and with its own instruction.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <inttypes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#if !defined(__x86_64__) || !defined(__linux__)
#error "stepcount single-steps x86-64 Linux programs only"
#endif

/* The two bytes of the system call instruction. */
enum { kSyscallLow = 0x0f, kSyscallHigh = 0x05 };

static void pathAt(pid_t child, uint64_t address, char* path, size_t room) {
  size_t length = 0;
  while (length + 1 < room) {
    errno = 0;
    long word = ptrace(PTRACE_PEEKDATA, child, (void*)(address + length), 0);
    if (errno != 0) break;
    unsigned char bytes[sizeof word];
    memcpy(bytes, &word, sizeof word);
    size_t i = 0;
    for (; i < sizeof word && length + 1 < room && bytes[i] != 0; ++i)
      path[length++] = (char)bytes[i];
    if (i < sizeof word) break;
  }
  path[length] = '\0';
}

int main(int argc, char** argv) {
  if (argc < 5 || strcmp(argv[3], "--") != 0) {
    fprintf(stderr, "usage: stepcount OUT MAIN_ADDRESS -- PROGRAM [ARG...]\n");
    return 2;
  }
  FILE* out = fopen(argv[1], "w");
  if (!out) {
    perror(argv[1]);
    return 2;
  }
  uint64_t mainAddress = strtoull(argv[2], NULL, 16);
  pid_t child = fork();
  if (child < 0) {
    perror("stepcount: fork");
    return 2;
  }
  if (child == 0) {
    ptrace(PTRACE_TRACEME, 0, 0, 0);
    execvp(argv[4], argv + 4);
    _exit(127);
  }
  int status;
  /* The stop at the exec: counting starts at the program's first instruction. */
  if (waitpid(child, &status, 0) < 0 || !WIFSTOPPED(status)) return 2;
  ptrace(PTRACE_SETOPTIONS, child, 0, PTRACE_O_EXITKILL);
  uint64_t count = 0;
  int pass = 0; /* a signal the program is to get with the next step */
  for (;;) {
    struct user_regs_struct regs;
    ptrace(PTRACE_GETREGS, child, 0, &regs);
    if (regs.rip == mainAddress) fprintf(out, "%" PRIu64 " main\n", count);
    errno = 0;
    long text = ptrace(PTRACE_PEEKTEXT, child, (void*)regs.rip, 0);
    int isCall = errno == 0 && (text & 0xff) == kSyscallLow && ((text >> 8) & 0xff) == kSyscallHigh;
    uint64_t number = regs.rax;
    if (isCall && (number == SYS_exit_group || number == SYS_exit)) {
      fprintf(out, "%" PRIu64 " call %" PRIu64 " %lld 0 0 0\n%" PRIu64 " end\n", count + 1, number,
              (long long)regs.rdi, count + 1);
      ptrace(PTRACE_CONT, child, 0, 0);
      waitpid(child, &status, 0);
      return 0;
    }
    char path[256] = "";
    if (isCall && (number == SYS_openat || number == SYS_open)) {
      pathAt(child, number == SYS_openat ? regs.rsi : regs.rdi, path, sizeof path);
    }
    if (ptrace(PTRACE_SINGLESTEP, child, 0, pass) != 0) return 2;
    if (waitpid(child, &status, 0) < 0) return 2;
    pass = 0;
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      fprintf(out, "%" PRIu64 " end\n", count);
      return 0;
    }
    /* A stop for another signal than the step's own trap ran nothing: the
     * signal goes on to the program with the next step. */
    if (WSTOPSIG(status) != SIGTRAP) {
      pass = WSTOPSIG(status);
      continue;
    }
    ++count;
    if (isCall) {
      struct user_regs_struct after;
      ptrace(PTRACE_GETREGS, child, 0, &after);
      fprintf(out, "%" PRIu64 " call %" PRIu64 " %lld %lld %lld %lld%s%s\n", count, number,
              (long long)regs.rdi, (long long)regs.rsi, (long long)regs.rdx, (long long)after.rax,
              *path ? " " : "", path);
    }
  }
}
