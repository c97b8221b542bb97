// The page's script is this part and the files that cmake/web_page.cmake
// names after it, in its order, inside one function (page.html): each part
// uses the names of those before it. This part runs where the page holds
// it, after the module's script and before the widget's, and starts the
// program's compiling and the first run's instance, which go on by
// themselves while the browser reads the rest; the other parts run once the
// page is read.
const kName = "null1.dat";
const $ = (id) => document.getElementById(id);

// The .wasm, in base64 in a data block of the page: decoded here, never
// fetched, so that nothing waits for a request's turn.
function decodeBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
const compiledProgram = WebAssembly.compile(decodeBase64($("program").textContent.trim()));

// One fresh instance of the module a run, from the one compiled program.
function instantiate() {
  return new Promise((resolve, reject) => {
    createZerodiag({
      noInitialRun: true,
      print: () => {},
      printErr: () => {},
      instantiateWasm(imports, receive) {
        compiledProgram
          .then((program) => WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program)))
          .catch((error) => reject(new Error(`The program could not be started: ${error.message}`)));
        return {};
      },
    }).then(resolve, reject);
  });
}

// The next run's instance, made while nothing runs: starting the module is
// most of a run's start. A failure shows when a run takes the instance.
let prepared = null;
function prepare() {
  prepared = instantiate();
  prepared.catch(() => {});
  return prepared;
}
prepare();
