// null1.dat for a run: the text area's lines, a file opened or dropped on
// the page, a link's bytes until the text is edited, typed in the terminal,
// or none; and the address that gives the same input (Copy link).
const kLineEnd = "\r\n";
// A link's file, at most: some 768 KB of address, well inside what browsers take.
const kLongestLinkFile = 256 * 1024;
const text = $("text");
const textNote = $("text-note");
const upload = $("upload");
const fileChoice = document.querySelector("input[name=source][value=file]");

let openedFile = null;
// The address's file, byte for byte, until the text is edited; and whether
// the text area shows it otherwise than as it is.
let linkBytes = null;
let linkShownOtherwise = false;

function chosenSource() {
  return document.querySelector("input[name=source]:checked").value;
}

function choose(source) {
  document.querySelector(`input[name=source][value=${source}]`).checked = true;
}

// As a form sends a text area: every line end CR LF, the text in UTF-8.
function textBytes() {
  return new TextEncoder().encode(text.value.replace(/\r\n|\r|\n/g, kLineEnd));
}

function sameBytes(a, b) {
  return a.length === b.length && a.every((byte, i) => byte === b[i]);
}

// A file's bytes; a file the browser no longer reads says why.
async function fileBytes(file) {
  try {
    return new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    throw new Error(`${file.name} could not be read (${error.name}): it may have been changed, moved or ` +
      "deleted since it was opened, or be larger than this browser reads. Open it again.");
  }
}

async function sourceBytes(source) {
  if (source === "text") return linkBytes ?? textBytes();
  if (source === "file") return fileBytes(openedFile);
  return null;
}

function openFile(file, how) {
  openedFile = file;
  $("file-name").textContent = `${file.name} (${file.size.toLocaleString("en")} bytes)`;
  fileChoice.disabled = false;
  choose("file");
  showNotice(`Opened ${file.name}${how}: Run runs it.`);
}

text.addEventListener("input", () => {
  textNote.textContent = linkShownOtherwise
    ? "Edited: Run sends the text as it stands, in UTF-8 with CR LF line ends." : "";
  linkBytes = null;
  linkShownOtherwise = false;
  choose("text");
});
text.addEventListener("keydown", (event) => {
  if (event.key !== "Enter" || !(event.ctrlKey || event.metaKey)) return;
  event.preventDefault();
  requestRun();
});
$("open").addEventListener("click", () => upload.click());
upload.addEventListener("change", () => {
  if (upload.files.length === 0) return;
  openFile(upload.files[0], "");
  // The same file opened again, after it changed, is a change too.
  upload.value = "";
});

// A file dropped anywhere on the page.
document.addEventListener("dragover", (event) => {
  if (!event.dataTransfer?.types.includes("Files")) return;
  event.preventDefault();
  event.dataTransfer.dropEffect = "copy";
});
document.addEventListener("drop", (event) => {
  if (!event.dataTransfer?.files.length) return;
  event.preventDefault();
  openFile(event.dataTransfer.files[0], ", dropped on the page");
});

// ---- The address: ?file=<percent-encoded bytes>, ?missing, ?typed, &run
// Percent-encoded as a form encodes its fields: %XX a byte, + a blank.
function decodeBytes(encoded) {
  const bytes = [];
  for (let i = 0; i < encoded.length; i++) {
    const hex = encoded.slice(i + 1, i + 3);
    if (encoded[i] === "%" && /^[0-9a-fA-F]{2}$/.test(hex)) {
      bytes.push(parseInt(hex, 16));
      i += 2;
    } else {
      bytes.push(encoded[i] === "+" ? 0x20 : encoded.charCodeAt(i) & 0xff);
    }
  }
  return Uint8Array.from(bytes);
}

// Letters, digits and -._~ as they are, a blank +, every other byte %XX.
function encodeBytes(bytes) {
  let encoded = "";
  for (const byte of bytes) {
    const character = String.fromCharCode(byte);
    if (/[A-Za-z0-9\-._~]/.test(character)) encoded += character;
    else if (byte === 0x20) encoded += "+";
    else encoded += "%" + byte.toString(16).toUpperCase().padStart(2, "0");
  }
  return encoded;
}

function showLinkBytes(bytes) {
  linkBytes = bytes;
  text.value = new TextDecoder().decode(bytes);
  linkShownOtherwise = !sameBytes(textBytes(), bytes);
  textNote.textContent = linkShownOtherwise
    ? `The text area shows the link's ${bytes.length} bytes as text, which cannot hold them all as ` +
      "they are: Run sends the link's bytes until you edit the text." : "";
  choose("text");
}

// The case the address carries; whether it asks for a run at once.
function takeAddress() {
  let runAtOnce = false;
  for (const field of location.search.slice(1).split("&")) {
    const [key, ...value] = field.split("=");
    if (key === "file") showLinkBytes(decodeBytes(value.join("=")));
    else if (key === "missing" || key === "typed") choose(key);
    else if (key === "run") runAtOnce = true;
  }
  return runAtOnce;
}

// The address of this page that runs the current input at once.
async function linkToInput() {
  const source = chosenSource();
  let query = source;
  if (source === "text" || source === "file") {
    const bytes = await sourceBytes(source);
    if (bytes.length > kLongestLinkFile) {
      throw new Error(`The file is too long for a link (${bytes.length.toLocaleString("en")} bytes; ` +
        `a link carries up to ${kLongestLinkFile.toLocaleString("en")}).`);
    }
    query = "file=" + encodeBytes(bytes);
  }
  return `${location.href.replace(/[?#].*$/, "")}?${query}&run`;
}
