// The disk device that assignFile installs: the DOS file services, or for an
// empty name the process's standard input and output handles.
#pragma once

#include <cstdint>

#include "textio/file_record.h"

namespace textio {

std::uint16_t diskOpen(TextFile& file);
std::uint16_t diskRead(TextFile& file);
std::uint16_t diskWrite(TextFile& file);
std::uint16_t deviceWrite(TextFile& file);
std::uint16_t diskClose(TextFile& file);

}  // namespace textio
