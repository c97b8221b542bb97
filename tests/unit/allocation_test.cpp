// Counts the program's own heap allocations during a whole run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "program_fixture.h"
#include "task/driver.h"
#include "task/exchange.h"
#include "task/load.h"
#include "task/matrix.h"
#include "textio/console.h"
#include "textio/services.h"

namespace {
int allocations;
bool counting;
}  // namespace

// Replaces the global operator new for the whole test binary, so library code linked into it is
// counted as well, but only while counting is set.
void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
// Must match the malloc above, since these replace the default pair.
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

class AllocationTest : public zdtest::ProgramTest {};

TEST_F(AllocationTest, ARunAllocatesNothing) {
  writeFile("null1.dat", zdtest::workedExample());
  // The file is written before counting starts and the checks come after it stops, because they
  // may allocate themselves.
  allocations = 0;
  counting = true;
  int status = exitStatusOf([] {
    textio::startIoServices();
    textio::startConsole();
    task::runTask();
  });
  counting = false;
  EXPECT_EQ(status, 0);
  EXPECT_EQ(allocations, 0);
}

}  // namespace
