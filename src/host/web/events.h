// The run as the page lets it go on: the page's events reach the run only
// while it waits or yields, and are handled here.
#pragma once

namespace host::web {

// The run takes the page's thread from here: it lets the browser run once
// the longest hold is over, not before.
void startPacing();
// Lets the browser run, when enough time went by since it last did, so that
// a key or a resize reaches a long read.
void letPageRunIfDue();
// After any call that let the page run: what it took from the user
// reaches the run, and the hold starts anew.
void resumeAfterPage();

}  // namespace host::web
