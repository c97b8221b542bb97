// Prints the first and the last real-time signal as the C library that the
// program is built with numbers them: musl keeps more of them for itself
// than glibc does, so a shell's numbers may not be the program's.
#include <csignal>
#include <cstdio>

int main() {
  std::printf("%d %d\n", SIGRTMIN, SIGRTMAX);
}
