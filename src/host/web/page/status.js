// What the page says: the run's state in the status, at its end the exit
// status in the manual's words; and, beside the result's buttons, what they
// did.
const status = $("status");
const notice = $("notice");

// DOS's device errors, 150 and up, by their number.
const kDeviceErrors = [
  "write-protected", "unknown unit", "drive not ready", "unknown command", "data error",
  "bad request length", "seek error", "unknown medium", "sector not found", "out of paper",
  "write fault", "read fault", "general failure",
];
const kFirstDeviceError = 150;
const kLastDeviceError = 181;
const kExitWords = new Map([
  [0, "the matrix was read, exchanged and shown"],
  [2, `${kName} was not found`],
  [3, `the path of ${kName} cannot be followed`],
  [4, "too many open files"],
  [5, `access to ${kName} was denied`],
  [6, "an invalid file handle, a fault in the program"],
  [106, `an item in ${kName} is not a valid number`],
  [255, "interrupted by Ctrl-C or Break"],
]);

function exitWords(code) {
  if (kExitWords.has(code)) return kExitWords.get(code);
  if (code >= kFirstDeviceError && code <= kLastDeviceError) {
    const name = kDeviceErrors[code - kFirstDeviceError];
    return `a device error with ${kName}${name ? `: ${name}` : ""}`;
  }
  return null;
}

function exitStatusText(code) {
  const words = exitWords(code);
  return words ? `exit status ${code}: ${words}` : `exit status ${code}`;
}

function showStatus(words) {
  status.textContent = words;
}

function showNotice(words) {
  notice.textContent = words;
}
