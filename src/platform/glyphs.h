// The screen's characters as the terminal is sent them: UTF-8 for now.
#pragma once

#include "host/charset.h"

namespace platform {

using host::Glyph;
using host::kCodePoints;
inline constexpr const host::GlyphTable& kGlyphs = host::glyphsFor(host::Charset::kUtf8);

}  // namespace platform
