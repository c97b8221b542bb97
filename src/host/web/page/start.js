// The page's start: the case its address carries, the first instance made
// ahead, and a run at once when the address asks for one, once the fonts
// give the terminal its size.
const runAtOnce = takeAddress();
prepare();
$("controls").addEventListener("submit", (event) => {
  event.preventDefault();
  requestRun();
});
document.fonts.ready.then(() => {
  fitToPage();
  if (runAtOnce) requestRun();
});
