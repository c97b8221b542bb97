// What the C and C++ runtimes cost on their own: zerodiag's allocation count
// is held against this program's, built and linked the same way.
int main() {}
