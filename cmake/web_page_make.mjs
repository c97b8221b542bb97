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

const [first, ...rest] = parts;
const widget = widgetScripts(nodeModules);
const pieces = {
  XTERM_CSS: read(join(nodeModules, "@xterm/xterm/css/xterm.css")),
  PAGE_CSS: read(join(pageFolder, "page.css")),
  WASM_BASE64: readFileSync(wasm).toString("base64"),
  PROGRAM_JS: inline(read(join(pageFolder, first))),
  PAGE_JS: inline(rest.map((part) => read(join(pageFolder, part))).join("\n")),
  XTERM_JS: inline(widget.terminal),
  FIT_JS: inline(widget.fit),
  MODULE_JS: inline(read(moduleScript)),
  // The example's CR LF as the text area's line ends; it holds no markup.
  EXAMPLE: read(example).replace(/\r\n/g, "\n").replace(/\n$/, ""),
  NOTICES: read(notices),
  ABOUT: read(about),
};
let page = read(join(pageFolder, "page.html"));
for (const [name, piece] of Object.entries(pieces)) {
  const marker = `/*@${name}@*/`;
  if (!page.includes(marker)) throw new Error(`page.html has no ${marker}`);
  page = page.replace(marker, () => piece);
}
writeFileSync(output, page);
