// The result to take away: the screen's text copied or saved (lines ended
// as the user's system ends them), and a link that runs the same input.
async function copyText(words, what) {
  try {
    await navigator.clipboard.writeText(words);
    showNotice(`Copied ${what}.`);
  } catch (error) {
    showNotice(`The browser did not let the page copy ${what} (${error.name}).`);
  }
}

function screenText() {
  return screenLines().map((line) => line + kSystemLineEnd).join("");
}

$("copy").addEventListener("click", () => {
  const lines = screenLines().length;
  copyText(screenText(), lines === 1 ? "the screen's line" : `the screen's ${lines} lines`);
});

// The screen, a blank line, and the status as it stands.
$("save").addEventListener("click", () => {
  const saved = new Blob([screenText(), kSystemLineEnd, status.textContent, kSystemLineEnd],
    { type: "text/plain;charset=utf-8" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(saved);
  link.download = "zerodiag-screen.txt";
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
  showNotice("Saved the screen and the status as zerodiag-screen.txt.");
});

$("link").addEventListener("click", async () => {
  let link;
  try {
    link = await linkToInput();
  } catch (error) {
    showNotice(error.message);
    return;
  }
  copyText(link, "the link that runs this input");
});
