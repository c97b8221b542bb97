// The page's side of the hooks (host/hooks.h): the interrupt key's press.
#pragma once

namespace host::web {

// The key's press as the hooks answer it.
void pressInterruptKey();

}  // namespace host::web
