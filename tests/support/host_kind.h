// Which host a test program is built for, for the rows of a table that hold
// on one host alone.
#pragma once

namespace zdtest {

// The page's file system (emscripten's, in memory): a name it lacks gives 2,
// whatever the path, and it has no users, so no umask.
#ifdef __EMSCRIPTEN__
inline constexpr bool kOnThePage = true;
#else
inline constexpr bool kOnThePage = false;
#endif

}  // namespace zdtest
