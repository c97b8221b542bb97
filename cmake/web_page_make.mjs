// node web_page_make.mjs PAGE_FOLDER NODE_MODULES EXAMPLE MODULE_JS WASM NOTICES ABOUT OUTPUT PART...
// Puts the page together, every part inline: the widget's style and script,
// the module's script and its .wasm (base64, in a data block), the page's
// own script (its PARTs in order), the worked example in the text area, and
// the notices of what it holds and the line about it (cmake/notices.py).
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { widgetScripts } from "./web_widget.mjs";

const [pageFolder, nodeModules, example, moduleScript, wasm, notices, about, output, ...parts] =
  process.argv.slice(2);
const read = (path) => readFileSync(path, "utf8");
// A script's text ends at the first "</script"; no source map is at hand.
const inline = (script) => script.replace(/<\/script/g, "<\\/script").replace(/\n\/\/# sourceMappingURL=[^\n]*/g, "");

// No character beyond Latin-1 in the page, each written as an escape that its
// place reads (a character reference in markup, \uXXXX in a script, \HHHH in
// a style): one such character makes the browser decode the whole page, and
// parse each script after it, as two-byte text, which the first frame's
// budget cannot afford (bench/). A comment has no escapes: the check below
// refuses the page instead.
const kBeyondLatin1 = /[^\u0000-\u00ff]/g;
const unit = (character) => character.charCodeAt(0).toString(16).toUpperCase();
const escapes = {
  markup: (text) => text.replace(/[^\u0000-\u00ff]/gu, (c) => `&#x${c.codePointAt(0).toString(16).toUpperCase()};`),
  script: (text) => text.replace(kBeyondLatin1, (c) => `\\u${unit(c).padStart(4, "0")}`),
  style: (text) => text.replace(/[^\u0000-\u00ff]/gu, (c) => `\\${c.codePointAt(0).toString(16).toUpperCase()} `),
  comment: (text) => text,
};

const [first, ...rest] = parts;
const widget = widgetScripts(nodeModules);
const pieces = {
  XTERM_CSS: ["style", read(join(nodeModules, "@xterm/xterm/css/xterm.css"))],
  PAGE_CSS: ["style", read(join(pageFolder, "page.css"))],
  WASM_BASE64: ["script", readFileSync(wasm).toString("base64")],
  PROGRAM_JS: ["script", inline(read(join(pageFolder, first)))],
  PAGE_JS: ["script", inline(rest.map((part) => read(join(pageFolder, part))).join("\n"))],
  XTERM_JS: ["script", inline(widget.terminal)],
  FIT_JS: ["script", inline(widget.fit)],
  MODULE_JS: ["script", inline(read(moduleScript))],
  // The example's CR LF as the text area's line ends; it holds no markup.
  EXAMPLE: ["markup", read(example).replace(/\r\n/g, "\n").replace(/\n$/, "")],
  NOTICES: ["comment", read(notices)],
  ABOUT: ["markup", read(about)],
};
// The page's own markup is escaped as markup: the few lines of script and
// style it holds around the markers are ASCII.
let page = escapes.markup(read(join(pageFolder, "page.html")));
for (const [name, [kind, piece]] of Object.entries(pieces)) {
  const marker = `/*@${name}@*/`;
  if (!page.includes(marker)) throw new Error(`page.html has no ${marker}`);
  page = page.replace(marker, () => escapes[kind](piece));
}
const beyond = page.search(kBeyondLatin1);
if (beyond >= 0) {
  const line = page.slice(0, beyond).split("\n").length;
  throw new Error(`the page holds a character beyond Latin-1 where no escape can stand, on line ${line}`);
}
writeFileSync(output, page);
