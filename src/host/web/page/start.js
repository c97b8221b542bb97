// The page's start: the widget opened and fitted to its box (it measures
// its cell in the page's own fonts, the system's, at once, and again should
// a font come later), the case the address carries, and a run at once when
// the address asks for one. A page that runs
// at once does it all in one task, so that the run's screen is its first
// frame (the first frame's budget, bench/); one that waits for the user lets
// the browser answer between the steps, each a task of its own.
$("controls").addEventListener("submit", (event) => {
  event.preventDefault();
  requestRun();
});

async function startPage() {
  const runAtOnce = takeAddress();
  const pause = () => (runAtOnce ? undefined : new Promise((resolve) => setTimeout(resolve)));
  openTerminal();
  if (!runAtOnce) readScreenForReadersAfterTheFrame();
  await pause();
  fitToPage();
  if (runAtOnce) requestRun();
}
startPage();
