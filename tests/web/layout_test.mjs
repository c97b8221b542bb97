// Every screen shows the result: after Run, pressed from the keyboard, the
// worked example's 13 lines are on the terminal's screen (none in its
// scrollback) and, where the window has the room, inside the window; and
// nothing on the page moves while a run goes.
//   node layout_test.mjs PAGE
import { fileQuery } from "./browser.mjs";
import { check, example, exampleScreen, expect, finish, open, row, runFromKeyboard, screenOf, screens } from "./check.mjs";

// Every layout shift from here on, input or none.
function watchShifts(page) {
  return page.evaluate(() => {
    window.shifts = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        window.shifts.push(`${entry.value.toFixed(4)} (${entry.sources.map((s) => s.node?.id || s.node?.nodeName).join(", ")})`);
      }
    }).observe({ type: "layout-shift" });
  });
}
const shifts = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => requestAnimationFrame(() => resolve(window.shifts)))));

// The first 13 rows of the terminal's screen, as drawn, against the window.
function rowsOutsideTheWindow(page) {
  return page.evaluate(() => [...document.querySelectorAll("#terminal .xterm-rows > div")].slice(0, 13)
    .map((r, i) => [i, r.getBoundingClientRect()])
    .filter(([, b]) => b.top < 0 || b.bottom > innerHeight || b.left < 0 || b.right > innerWidth)
    .map(([i, b]) => `row ${i} at ${b.top.toFixed(0)}..${b.bottom.toFixed(0)} of ${innerHeight}`));
}

// screen      whether the 13 lines fit in the window (at 400 % it is 200 px tall)
const cases = [
  ["desktop", true],
  ["small", true],
  ["zoom200", true],
  ["zoom400", false],
  ["phone", true],
  ["narrowPhone", true],
];
for (const [name, fits] of cases) {
  await row(`the result in view, ${name}`, screens[name], async (page) => {
    await open(page, fileQuery(example));
    await page.evaluate(() => document.fonts.ready);
    await watchShifts(page);
    expect(`${name}: exit status`, 0, await runFromKeyboard(page));
    const shown = await screenOf(page);
    expect(`${name}: the screen`, exampleScreen, shown.lines);
    expect(`${name}: lines in the scrollback`, 0, shown.history);
    if (fits) expect(`${name}: rows outside the window`, [], await rowsOutsideTheWindow(page));
    else check(`${name}: the terminal's top in view`, await page.$eval("#terminal", (t) => t.getBoundingClientRect().top >= 0));
    expect(`${name}: layout shifts during the run`, [], await shifts(page));
  });
}

// A typed run says more in its status, line after line; nothing moves.
for (const name of ["desktop", "phone"]) {
  await row(`no layout shift in a typed run, ${name}`, screens[name], async (page) => {
    await open(page, "typed");
    await page.evaluate(() => document.fonts.ready);
    await watchShifts(page);
    await page.focus("#run");
    await page.keyboard.press("Enter");
    for (const line of ["5 0 3 0 7", "0 8 1 2 4", "1 2 0 4 5", "9 0 -12 6 0", "100 0 2 3 -45"]) {
      await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("running: type"));
      await page.keyboard.type(line);
      await page.keyboard.press("Enter");
    }
    await page.waitForFunction(() => /^exit status/.test(document.getElementById("status").textContent));
    expect(`${name}: layout shifts during the typed run`, [], await shifts(page));
  });
}

// Opened with a run in its address, as a link opens it: nothing moves as
// the page loads and runs.
await row("no layout shift as a link's run loads, phone", screens.phone, async (page) => {
  await page.evaluateOnNewDocument(() => {
    window.shifts = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.shifts.push(entry.value.toFixed(4));
    }).observe({ type: "layout-shift", buffered: true });
  });
  await open(page, fileQuery(example) + "&run");
  await page.waitForFunction(() => /^exit status/.test(document.getElementById("status").textContent));
  expect("layout shifts as the page loads and runs", [], await shifts(page));
});

await finish();
