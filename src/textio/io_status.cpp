#include "textio/io_status.h"

namespace textio {

std::uint16_t ioStatus;

}  // namespace textio
