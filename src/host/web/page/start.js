// The page's start: the case its address carries, the first instance made
// ahead, and a run at once when the address asks for one. The widget
// measures its cell in the page's own fonts, the system's, as it opens: the
// terminal has its size at once, and again should a font come later.
const runAtOnce = takeAddress();
prepare();
$("controls").addEventListener("submit", (event) => {
  event.preventDefault();
  requestRun();
});
fitToPage();
document.fonts.ready.then(() => fitToPage());
if (runAtOnce) requestRun();
