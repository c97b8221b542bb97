// Everyone gets the result: axe-core finds nothing in the page's states; the
// screen reaches assistive technology (the widget's rows, the Russian
// headings marked, the finished screen said once); the status says the exit
// status in the manual's words; a keyboard user sees where the focus is,
// and every target and border is large and plain enough.
//   node accessibility_test.mjs PAGE
import { fileQuery, statusOf } from "./browser.mjs";
import {
  axeViolations, check, example, exampleScreen, expect, finish, open, row, screens,
} from "./check.mjs";

const exampleRun = fileQuery(example) + "&run";
const typedLine = () => document.getElementById("status").textContent.startsWith("running: type");

// state       screen    the address   how the page is brought to the state
const states = [
  ["loaded", screens.desktop, "", null],
  ["after a run", screens.desktop, exampleRun, "exit"],
  ["after ?missing&run", screens.desktop, "missing&run", "exit"],
  ["during a typed run", screens.desktop, "typed&run", "typed"],
  ["on the phone, after a run", screens.phone, exampleRun, "exit"],
];
for (const [state, screen, query, until] of states) {
  await row(`axe, ${state}`, screen, async (page) => {
    await open(page, query);
    if (until === "exit") await page.waitForFunction(() => /^exit status/.test(document.getElementById("status").textContent));
    if (until === "typed") await page.waitForFunction(typedLine);
    expect(`axe, ${state}: violations`, [], await axeViolations(page));
  });
}

// What a screen reader is given after a run of the worked example: the
// widget's rows, in order, the spaces kept; the Russian ones marked; the
// finished screen said once in the page's live region.
await row("the screen for assistive technology", screens.desktop, async (page) => {
  await open(page, exampleRun);
  await page.waitForFunction(() => /^exit status/.test(document.getElementById("status").textContent));
  // The widget's tree follows the screen within a second.
  await page.waitForFunction((first) => {
    const rows = document.querySelector(".xterm-accessibility-tree");
    return rows && rows.children[0]?.textContent === first;
  }, { timeout: 5000 }, exampleScreen[0]).catch(() => {});
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  // A row's text is its text node's, a list item having no name of its own.
  const textOf = (node) => (node.role === "StaticText" ? node.name : (node.children ?? []).map(textOf).join(""));
  const items = [];
  (function walk(node) {
    if (node.role === "listitem") items.push(textOf(node));
    else for (const child of node.children ?? []) walk(child);
  })(tree);
  const shown = (lines) => lines.map((line) => (line === "" ? "\u00a0" : line));
  expect("the tree's rows", shown(exampleScreen), items.slice(0, 13));
  check("the tree holds the heading", items.includes("Исходный массив"));
  check("the tree holds the last row, its spaces kept", items.includes(" 100 -45   2   3   0"));
  const languages = await page.$$eval(".xterm-accessibility-tree > div", (rows) => rows.slice(0, 13).map((r) => r.lang));
  expect("the rows' languages", exampleScreen.map((line) => (/[А-я]/.test(line) ? "ru" : "")), languages);
  const said = await page.$$eval("#spoken p", (lines) => lines.map((p) => [p.textContent, p.lang]));
  expect("the finished screen, said once", exampleScreen.filter(Boolean).map((line) => [line, /[А-я]/.test(line) ? "ru" : ""]), said);
  expect("the widget's own live region is quiet", "off", await page.$eval(".xterm .live-region", (r) => r.getAttribute("aria-live")));
});

// The exit status in the manual's words.
// name           the address                          status
const statuses = [
  ["worked example", exampleRun, "exit status 0: the matrix was read, exchanged and shown"],
  ["no null1.dat", "missing&run", "exit status 2: null1.dat was not found"],
  ["not a number", fileQuery(Buffer.from("1 2 x\r\n")) + "&run", "exit status 106: an item in null1.dat is not a valid number"],
  ["interrupted", "typed&run", "exit status 255: interrupted by Ctrl-C or Break"],
];
for (const [name, query, words] of statuses) {
  await row(`status, ${name}`, screens.desktop, async (page) => {
    await open(page, query);
    if (query.startsWith("typed")) {
      await page.waitForFunction(typedLine);
      await page.click("#break");
    }
    await page.waitForFunction(() => /^exit status/.test(document.getElementById("status").textContent));
    expect(`status, ${name}`, words, await statusOf(page));
  });
}

// The contrast of two CSS colours, as WCAG reckons it.
function contrast(first, second) {
  const luminance = (css) => {
    const [r, g, b] = css.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map((c) => {
      const v = c / 255;
      return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// The focus on the terminal, reached by Tab from the control before it as a
// keyboard user reaches it.
await row("a focus ring on the terminal", screens.desktop, async (page) => {
  await open(page);
  await page.focus("#link");
  await page.keyboard.press("Tab");
  const ring = await page.evaluate(() => {
    const box = document.getElementById("terminal");
    const style = getComputedStyle(box);
    return {
      inside: box.contains(document.activeElement), style: style.outlineStyle,
      width: parseFloat(style.outlineWidth), colour: style.outlineColor,
      page: getComputedStyle(document.body).backgroundColor,
    };
  });
  check("Tab from Copy link reaches the terminal", ring.inside);
  check("the terminal's ring is drawn", ring.style !== "none" && ring.width >= 2, JSON.stringify(ring));
  check("the ring stands out from the page (3:1)", contrast(ring.colour, ring.page) >= 3, JSON.stringify(ring));
});

await row("the terminal's border, 3:1 at least", screens.desktop, async (page) => {
  await open(page);
  const colours = await page.evaluate(() => [
    getComputedStyle(document.getElementById("terminal")).borderTopColor,
    getComputedStyle(document.body).backgroundColor,
  ]);
  check("the border's contrast", contrast(...colours) >= 3, `${colours} ${contrast(...colours).toFixed(2)}:1`);
});

// Every button and choice at least 24 px each way, at every screen.
for (const [name, screen] of Object.entries(screens)) {
  await row(`targets of 24 px, ${name}`, screen, async (page) => {
    await open(page);
    const small = await page.$$eval("button, fieldset label", (targets) => targets
      .map((t) => [t.id || t.textContent.trim().slice(0, 20), t.getBoundingClientRect()])
      .filter(([, r]) => r.width < 24 || r.height < 24).map(([what, r]) => `${what} ${r.width}x${r.height}`));
    expect(`targets of 24 px, ${name}`, [], small);
  });
}

// The text area's label is for assistive technology alone: nothing of it
// shows, on the narrowest screens too.
for (const name of ["phone", "narrowPhone"]) {
  await row(`the hidden label, ${name}`, screens[name], async (page) => {
    await open(page);
    const box = await page.$eval('label[for="text"]', (label) => {
      const r = label.getBoundingClientRect();
      return { width: r.width, height: r.height, clip: getComputedStyle(label).clipPath };
    });
    check(`the hidden label, ${name}`, box.width <= 1 && box.height <= 1, JSON.stringify(box));
  });
}

// The file's choice before a file is opened: disabled, and it looks it.
await row("the disabled choice", screens.desktop, async (page) => {
  await open(page);
  const [file, text] = await page.$$eval("fieldset label", (labels) =>
    [labels[1], labels[0]].map((l) => [l.querySelector("input").disabled, getComputedStyle(l).color]));
  check("the file's choice is disabled", file[0] && !text[0]);
  check("it is drawn otherwise than the others", file[1] !== text[1], `${file[1]} against ${text[1]}`);
});

await finish();
