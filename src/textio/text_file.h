// The life cycle of a text file: binding, the opens, the end of a statement,
// the close. Binding, the opens and closeFile run whatever ioStatus holds.
#pragma once

#include "textio/file_record.h"
#include "textio/text.h"

namespace textio {

void assignFile(TextFile& file, Text name);
void openForReading(TextFile& file);
void openForWriting(TextFile& file);
void openForAppending(TextFile& file);
void closeFile(TextFile& file);

// Ends a read or write statement: output so far reaches its device.
void finishStatement(TextFile& file);
void callInOut(TextFile& file);
void callFlush(TextFile& file);

}  // namespace textio
