#include "host/web/hooks.h"
#include "keys.h"

namespace zdtest {

// As the page delivers the key at the run's next yield.
void pressInterruptKey() {
  host::web::pressInterruptKey();
}

// The hooks' next start takes no key from before it.
void releaseInterruptKey() {}

}  // namespace zdtest
