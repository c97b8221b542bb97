/* Sends a signal to a program the very moment one of its system calls comes
 * back: it is traced to that call's first return, signalled, and let go, so
 * that the signal meets the state the call has just made. Prints how the
 * program ended: "exit N" or "signal N". x86-64 Linux, where the numbers of
 * the calls are these.
 *
 *   signal_at_call [-i] CALL ARGUMENT SIGNAL -- PROGRAM [ARG...]
 *
 * CALL is "sigaction" (rt_sigaction, ARGUMENT the signal whose disposition
 * is set) or "ioctl" (ARGUMENT the request, on any descriptor); -i starts the
 * program with SIGNAL ignored, as nohup does.
 */
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  int ignore = argc > 1 && std::strcmp(argv[1], "-i") == 0;
  char** args = argv + ignore;
  if (argc - ignore < 6 || std::strcmp(args[4], "--") != 0) {
    std::fprintf(stderr, "usage: signal_at_call [-i] CALL ARGUMENT SIGNAL -- PROGRAM [ARG...]\n");
    return 2;
  }
  long call = std::strcmp(args[1], "sigaction") == 0 ? SYS_rt_sigaction : SYS_ioctl;
  unsigned long wanted = std::strtoul(args[2], nullptr, 0);
  int number = std::atoi(args[3]);
  pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    if (ignore) ::signal(number, SIG_IGN);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execvp(args[5], args + 5);
    _exit(127);
  }
  int status;
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return 2;  // at the exec
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int entering = 1;
  for (;;) {
    if (ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0 || waitpid(child, &status, 0) != child)
      return 2;
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) continue;
    struct user_regs_struct regs;
    ptrace(PTRACE_GETREGS, child, nullptr, &regs);
    int returning = !entering;
    entering = !entering;
    unsigned long argument = call == SYS_ioctl ? regs.rsi : regs.rdi;
    if (returning && static_cast<long>(regs.orig_rax) == call && argument == wanted) {
      kill(child, number);
      ptrace(PTRACE_DETACH, child, nullptr, nullptr);
      while (waitpid(child, &status, 0) == child && !WIFEXITED(status) && !WIFSIGNALED(status)) {
      }
      break;
    }
  }
  if (WIFSIGNALED(status)) {
    std::printf("signal %d\n", WTERMSIG(status));
  } else {
    std::printf("exit %d\n", WEXITSTATUS(status));
  }
  return 0;
}
