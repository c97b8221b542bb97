// A result to take away, and no silent loss: Copy and Save give the screen
// (and Save the status) with this system's line ends; Copy link gives an
// address whose run reads the same bytes; a selection is copied with
// Ctrl+C, a dropped file is opened, Ctrl+Enter runs; a file that can no
// longer be read, or is still being read, says so at once and leaves no
// old screen; a link's bytes that the text area cannot show stay the input
// until the text is edited; Run is not taken while a run goes.
//   node result_test.mjs PAGE
import { mkdtempSync, readFileSync, readdirSync, rmSync, unlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileQuery, statusOf, waitForExit } from "./browser.mjs";
import {
  check, example, exampleScreen, expect, finish, noticeOf, open, row, runFromKeyboard, screenOf, screens,
} from "./check.mjs";

const folder = mkdtempSync(join(tmpdir(), "zerodiag-page-"));
const lineEnd = "\n";  // these tests run on a POSIX system
const exampleStatus = "exit status 0: the matrix was read, exchanged and shown";
const everyByte = Uint8Array.from({ length: 256 }, (_, i) => i);
const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());

function fileOf(name, bytes) {
  const path = join(folder, name);
  writeFileSync(path, bytes);
  return path;
}

async function openFile(page, path) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#open")]);
  await chooser.accept([path]);
  await page.waitForFunction(() => !document.querySelector("input[value=file]").disabled);
}

// A link's bytes as the page's address carries them: %XX a byte, + a
// blank, any other character its own byte.
function bytesOfLink(link) {
  const query = new URL(link).search.slice(1).split("&").find((field) => field.startsWith("file="));
  const encoded = query.slice("file=".length);
  const bytes = [];
  for (let i = 0; i < encoded.length; i++) {
    if (encoded[i] === "%") {
      bytes.push(parseInt(encoded.slice(i + 1, i + 3), 16));
      i += 2;
    } else bytes.push(encoded[i] === "+" ? 0x20 : encoded.charCodeAt(i));
  }
  return Uint8Array.from(bytes);
}

await row("Copy", screens.desktop, async (page) => {
  await open(page, fileQuery(example) + "&run");
  await waitForExit(page);
  await page.click("#copy");
  await page.waitForFunction(() => document.getElementById("notice").textContent.startsWith("Copied"));
  expect("Copy: the clipboard", exampleScreen.map((line) => line + lineEnd).join(""), await clipboard(page));
});

await row("Save", screens.desktop, async (page) => {
  const downloads = mkdtempSync(join(folder, "downloads-"));
  const client = await page.createCDPSession();
  await client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads, eventsEnabled: true });
  const saved = new Promise((resolve) => client.on("Browser.downloadProgress", (e) => e.state === "completed" && resolve()));
  await open(page, fileQuery(example) + "&run");
  await waitForExit(page);
  await page.click("#save");
  await saved;
  expect("Save: the file's name", ["zerodiag-screen.txt"], readdirSync(downloads));
  expect("Save: the file", [...exampleScreen, "", exampleStatus, ""].join(lineEnd),
    readFileSync(join(downloads, "zerodiag-screen.txt"), "utf8"));
});

// Copy link, then the link opened as a new visitor opens it: its bytes are
// the input's, the page holds them as they are, its run is that of the
// same file opened, and its own Copy link gives the same address.
// name                how the input is given
const links = [
  ["the text area", null],
  ["a file of every byte", everyByte],
  ["the worked example opened", example],
];
for (const [name, bytes] of links) {
  await row(`Copy link, ${name}`, screens.desktop, async (page) => {
    await open(page);
    // The text area's lines go as a form sends them: CR LF, UTF-8.
    const input = bytes ?? Buffer.from((await page.$eval("#text", (t) => t.value)).replace(/\n/g, "\r\n"));
    if (bytes) await openFile(page, fileOf(`link-${input.length}.dat`, bytes));
    const expectedStatus = await runFromKeyboard(page);
    const expectedScreen = await screenOf(page);
    await page.click("#link");
    await page.waitForFunction(() => document.getElementById("notice").textContent.startsWith("Copied"));
    const link = await clipboard(page);
    expect(`${name}: the link's bytes`, [...input], [...bytesOfLink(link)]);
    check(`${name}: the link runs at once`, link.endsWith("&run"), link);
    await page.goto(link);
    expect(`${name}: the link's run`, [expectedStatus, expectedScreen], [await waitForExit(page), await screenOf(page)]);
    await page.click("#link");
    await page.waitForFunction(() => document.getElementById("notice").textContent.startsWith("Copied"));
    expect(`${name}: Copy link on the link's page`, link, await clipboard(page));
  });
}

// The typed file and none have links of their own.
for (const source of ["typed", "missing"]) {
  await row(`Copy link, ${source}`, screens.desktop, async (page) => {
    await open(page);
    await page.click(`input[value=${source}]`);
    await page.click("#link");
    await page.waitForFunction(() => document.getElementById("notice").textContent.startsWith("Copied"));
    check(`Copy link, ${source}`, (await clipboard(page)).endsWith(`?${source}&run`), await clipboard(page));
  });
}

// Bytes that are no text: the text area shows what it can, the page says
// so, and Run sends the bytes as they are until the text is edited.
await row("a link's bytes the text area cannot hold", screens.desktop, async (page) => {
  await open(page, fileQuery(everyByte));
  const note = await page.$eval("#text-note", (n) => n.textContent);
  check("the page says the text area holds the link's bytes otherwise", note.includes("256 bytes") && note.includes("until you edit"), note);
  await page.click("#link");
  await page.waitForFunction(() => document.getElementById("notice").textContent.startsWith("Copied"));
  expect("the link's bytes, unedited", [...everyByte], [...bytesOfLink(await clipboard(page))]);
  await page.type("#text", "x");
  check("the page says the edit sends the text", (await page.$eval("#text-note", (n) => n.textContent)).startsWith("Edited"));
  await page.click("#link");
  await page.waitForFunction(() => document.getElementById("notice").textContent.startsWith("Copied"));
  check("the edited text is the input", bytesOfLink(await clipboard(page)).length !== 256);
});

await row("Ctrl+C copies a selection", screens.desktop, async (page) => {
  await open(page, fileQuery(example) + "&run");
  await waitForExit(page);
  // The mouse over the first row's text, as a user selects it.
  const first = await page.$eval("#terminal .xterm-rows > div", (r) => {
    const b = r.getBoundingClientRect();
    return { x: b.left, y: b.top + b.height / 2 };
  });
  await page.mouse.move(first.x + 1, first.y);
  await page.mouse.down();
  await page.mouse.move(first.x + 15 * 9.6 + 4, first.y, { steps: 5 });
  await page.mouse.up();
  await page.keyboard.down("Control");
  await page.keyboard.press("c");
  await page.keyboard.up("Control");
  await page.waitForFunction(() => document.getElementById("notice").textContent.startsWith("Copied"));
  expect("the selection copied", exampleScreen[0], await clipboard(page));
  expect("no run is started or ended", exampleStatus, await statusOf(page));
});

await row("Ctrl+C in a run is the interrupt key", screens.desktop, async (page) => {
  await open(page, "typed&run");
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("running: type"));
  await page.keyboard.type("1 2");
  await page.keyboard.down("Control");
  await page.keyboard.press("c");
  await page.keyboard.up("Control");
  expect("the exit status", 255, await waitForExit(page));
});

await row("a dropped file", screens.desktop, async (page) => {
  await open(page);
  const client = await page.createCDPSession();
  const data = { items: [], files: [fileOf("null1.dat", example)], dragOperationsMask: 1 };
  for (const type of ["dragEnter", "dragOver", "drop"]) {
    await client.send("Input.dispatchDragEvent", { type, x: 640, y: 600, data });
  }
  await page.waitForFunction(() => document.querySelector("input[value=file]").checked);
  check("the page says it opened the file", (await noticeOf(page)).includes("dropped on the page"), await noticeOf(page));
  expect("the dropped file's run", [0, exampleScreen], [await runFromKeyboard(page), (await screenOf(page)).lines]);
});

await row("Ctrl+Enter in the text area", screens.desktop, async (page) => {
  await open(page);
  await page.focus("#text");
  await page.keyboard.down("Control");
  await page.keyboard.press("Enter");
  await page.keyboard.up("Control");
  expect("the run", [0, exampleScreen], [await waitForExit(page), (await screenOf(page)).lines]);
  expect("the text area kept its text", example.toString().replace(/\r\n/g, "\n").trimEnd(), await page.$eval("#text", (t) => t.value));
});

// A file that can no longer be read, after a run that drew the example:
// the status says why, the old screen is gone, Run is there again.
// name                 what happens to the file after it was opened
const unreadable = [
  ["deleted", (path) => unlinkSync(path)],
  ["changed", (path) => writeFileSync(path, "1 2 3 4 5\r\n")],
];
for (const [name, change] of unreadable) {
  await row(`a file ${name} after it was opened`, screens.desktop, async (page) => {
    await open(page, fileQuery(example) + "&run");
    await waitForExit(page);
    const path = fileOf(`${name}.dat`, example);
    await openFile(page, path);
    change(path);
    await page.click("#run");
    await page.waitForFunction(() => !document.getElementById("run").disabled);
    const words = await statusOf(page);
    check(`${name}: the status says the file could not be read`, words.startsWith(`${name}.dat could not be read`), words);
    expect(`${name}: the screen`, [], (await screenOf(page)).lines);
  });
}

// A large file: at the press of Run the status says it is being read and
// the last run's screen is gone, before the file is in.
await row("a large file, while it is read in", screens.desktop, async (page) => {
  await open(page, fileQuery(example) + "&run");
  await waitForExit(page);
  await openFile(page, fileOf("large.dat", Buffer.alloc(64 * 1024 * 1024, " ")));
  const atThePress = await page.evaluate(() => {
    document.getElementById("run").click();
    const buffer = window.zerodiag.terminal.buffer.active;
    const text = [];
    for (let y = 0; y < buffer.length; y++) text.push(buffer.getLine(y).translateToString(true));
    return { status: document.getElementById("status").textContent, screen: text.join("").trim() };
  });
  expect("at the press of Run", { status: "reading large.dat…", screen: "" }, atThePress);
  await page.click("#break");
  expect("the large file's run, broken", 255, await waitForExit(page, 60000));
});

// Run while a run goes: disabled, and Ctrl+Enter says why it did nothing.
await row("Run during a run", screens.desktop, async (page) => {
  await open(page, "typed&run");
  await page.waitForFunction(() => document.getElementById("status").textContent.startsWith("running: type"));
  check("Run is disabled during the run", await page.$eval("#run", (b) => b.disabled));
  await page.focus("#text");
  await page.keyboard.down("Control");
  await page.keyboard.press("Enter");
  await page.keyboard.up("Control");
  check("Ctrl+Enter says what it did", (await noticeOf(page)).startsWith("A run is going"), await noticeOf(page));
  check("the run goes on", (await statusOf(page)).startsWith("running: type"));
  await page.click("#break");
  expect("the run, broken", 255, await waitForExit(page));
  check("Run is there again", !(await page.$eval("#run", (b) => b.disabled)));
});

rmSync(folder, { recursive: true, force: true });
await finish();
