// A display sink with no display behind it: what a test's run shows goes nowhere.
#pragma once

#include "host/display_sink.h"

namespace zdtest {

extern const host::DisplaySink kNoDisplay;

}  // namespace zdtest
