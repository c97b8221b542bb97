// The page as the unit tests under node give it to the module, set on the
// instance before main as the page's run.js sets its own: a terminal that
// shows nothing, no user to press a key or resize, a yield that comes back
// at once, and to a key read the end-of-file key (Ctrl-D): the end of the
// input. The tests replace the exit in host::process; reaching the page's
// own end is a fault of a test.
Module.page = {
  write() {},
  size: () => ({ columns: 80, rows: 25 }),
  takeEvents: () => 0,
  afterEvents(wakeUp) {
    wakeUp();
  },
  readKey(startsLine, resolve) {
    resolve(0x04);
  },
  lineTaken() {},
  discardKeys() {},
  isTyped: () => false,
  ended(status) {
    abort(`the run reached the page's end with exit status ${status}`);
  },
};
