"use strict";
// The page's builds run here, in a Web Worker, so that the page stays usable while the module packs
// (web/page.js posts the files and texts; web/page_api.cpp does what quiver pack does). What was
// dropped goes into the module's in-memory file system under /work/<folder>, the fields into
// /texts/<manifest key>. The module and its state live as long as the worker: builds reuse them.
// Browsers cannot draw SVG documents in every worker, so the page draws them: a build that meets a
// document not drawn yet asks the page for it and runs again with the pixels.
const WORK = "/work", TEXTS = "/texts", STUB = "/stub.exe", OUTPUT = "/out/Setup.exe", PREVIEW = "/out/preview.rgb";
// A build that still wants drawings after this many runs stops (a document that asks for other
// sides on every run would otherwise never end).
const kRunLimit = 4;
// Dropped files read at once while the library is written.
const kReadsAhead = 16;

// What the page drew, by document content and side: the same document dropped again is not drawn
// again, and an edited one under the same name is. key -> Map(side -> RGBA bytes, or null when the
// browser cannot draw the document). Only the documents of the library last written are kept.
const drawings = new Map();
// Per build: the content key of each document by its path, as written or as first asked about.
let documentKeys = new Map();
let buildId = 0;
let waitingForDrawings = null;  // {id, pending: count, done: resolve} while the page draws

// A key for a document's bytes: its length and two 32-bit hashes of them.
function contentKey(bytes) {
  let a = 0x811c9dc5, b = 0x9747b28c;
  for (let i = 0; i < bytes.length; ++i) {
    a = Math.imul(a ^ bytes[i], 0x01000193);
    b = Math.imul(b ^ bytes[i], 0x5bd1e995);
    b ^= b >>> 15;
  }
  return `${bytes.length}:${(a >>> 0).toString(16)}:${(b >>> 0).toString(16)}`;
}

// Progress goes to the page once per whole per cent of a phase, and at each phase's start and end,
// whatever the number of steps.
let reported = { phase: "", percent: -1 };
function report(phase, done, total) {
  const percent = total ? Math.floor((done * 100) / total) : 100;
  if (phase === reported.phase && percent === reported.percent && done !== total) return;
  reported = { phase, percent };
  postMessage({ type: "progress", id: buildId, phase, done, total });
}

const settings = {
  svgWanted: [],
  // Called by the module (tools/quiver/imaging/svg_render_web.cpp) for each side of each document.
  svgPixels(path, side, out) {
    let key = documentKeys.get(path);
    if (key === undefined) documentKeys.set(path, (key = contentKey(this.FS.readFile(path))));
    const sides = drawings.get(key);
    if (!sides || !sides.has(side)) { this.svgWanted.push({ path, key, side }); return 0; }
    const pixels = sides.get(side);
    if (!pixels) return -1;
    this.HEAPU8.set(pixels, out);
    return 1;
  },
  onItems(done, total) { report("items", done, total); },
  onDeflate(done, total) { report("deflate", done, total); },
  print() {}, printErr() {},
};
const modulePromise = QuiverModule(settings);

function removeTree(FS, path) {
  if (!FS.analyzePath(path).exists) return;
  for (const name of FS.readdir(path)) {
    if (name === "." || name === "..") continue;
    const child = path + "/" + name;
    if (FS.isDir(FS.stat(child).mode)) removeTree(FS, child); else FS.unlink(child);
  }
  FS.rmdir(path);
}

// The library as the page has it now: earlier builds' files, texts and drawings of documents no
// longer in it are gone.
async function writeInputs(FS, { folder, files, texts }) {
  if (!FS.analyzePath(WORK).exists) FS.mkdir(WORK);
  FS.chdir(WORK);
  for (const name of FS.readdir(WORK)) if (name !== "." && name !== "..") removeTree(FS, WORK + "/" + name);
  removeTree(FS, TEXTS);
  FS.mkdir(folder);
  FS.mkdir(TEXTS);
  if (!FS.analyzePath("/out").exists) FS.mkdir("/out");
  if (!FS.analyzePath(STUB).exists)
    FS.writeFile(STUB, Uint8Array.from(atob(QUIVER_STUB_BASE64), (c) => c.charCodeAt(0)));
  documentKeys = new Map();
  const kept = new Set();
  // Each read is a round trip to the browser process: several are under way at once.
  const reading = [];
  for (let done = 0, next = 0; done < files.length; ++done) {
    report("files", done, files.length);
    while (next < files.length && next < done + kReadsAhead) reading.push(files[next++].file.arrayBuffer());
    const bytes = new Uint8Array(await reading.shift());
    const { path } = files[done];
    const parts = path.split("/");
    for (let i = 1; i < parts.length; ++i) {
      const parent = folder + "/" + parts.slice(0, i).join("/");
      if (!FS.analyzePath(parent).exists) FS.mkdir(parent);
    }
    FS.writeFile(folder + "/" + path, bytes);
    if (/\.svg$/i.test(path)) {
      const key = contentKey(bytes);
      documentKeys.set(folder + "/" + path, key);
      kept.add(key);
    }
  }
  report("files", files.length, files.length);
  for (const key of drawings.keys()) if (!kept.has(key)) drawings.delete(key);
  for (const [name, value] of Object.entries(texts)) if (value) FS.writeFile(TEXTS + "/" + name, value);
}

// Asks the page to draw what the last run wanted, one request per document with its bytes, and
// waits until every side has come back.
function drawWanted(Module, wanted) {
  const documents = new Map();
  for (const { path, key, side } of wanted) {
    if (!documents.has(key)) documents.set(key, { key, path, bytes: Module.FS.readFile(path), sides: new Set() });
    documents.get(key).sides.add(side);
  }
  const requests = [...documents.values()].map((d) => ({ key: d.key, path: d.path, bytes: d.bytes, sides: [...d.sides] }));
  let pending = 0;
  for (const request of requests) pending += request.sides.length;
  return new Promise((done) => {
    waitingForDrawings = { id: buildId, pending, done };
    postMessage({ type: "draw", id: buildId, documents: requests }, requests.map((r) => r.bytes.buffer));
  });
}

// A drawing keeps whichever build it came for; only the build waiting counts it.
function drawn({ id, key, side, pixels }) {
  if (!drawings.has(key)) drawings.set(key, new Map());
  drawings.get(key).set(side, pixels);
  if (waitingForDrawings && waitingForDrawings.id === id && --waitingForDrawings.pending === 0) {
    const { done } = waitingForDrawings;
    waitingForDrawings = null;
    done();
  }
}

// The preview's RGB rows as RGBA, ready for the page's canvas.
function previewImage(FS, preview) {
  if (!preview) return null;
  const rgb = FS.readFile(preview.path);
  const rgba = new Uint8ClampedArray(preview.width * preview.height * 4);
  for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
    rgba[j] = rgb[i]; rgba[j + 1] = rgb[i + 1]; rgba[j + 2] = rgb[i + 2]; rgba[j + 3] = 255;
  }
  return { width: preview.width, height: preview.height, rgba };
}

async function build(request) {
  const Module = await modulePromise;
  buildId = request.id;
  reported = { phase: "", percent: -1 };
  await writeInputs(Module.FS, request);
  let answer;
  for (let run = 0; run < kRunLimit; ++run) {
    postMessage({ type: "progress", id: buildId, phase: "build", done: 0, total: 0 });
    // Each call starts its own list of the drawings it wants (tools/quiver/imaging/svg_render_web.cpp).
    answer = JSON.parse(Module.ccall("quiver_build", "string", ["string", "string", "string", "string", "string"],
      [request.folder, TEXTS, STUB, OUTPUT, PREVIEW]));
    if (!answer.svgWanted) break;
    await drawWanted(Module, Module.svgWanted);
  }
  const result = { type: "built", id: request.id, answer, installer: null, preview: null };
  const transfer = [];
  if (answer.ok) {
    result.preview = previewImage(Module.FS, answer.preview);
    if (result.preview) transfer.push(result.preview.rgba.buffer);
    if (request.offer) {
      result.installer = Module.FS.readFile(OUTPUT);
      transfer.push(result.installer.buffer);
    }
  }
  postMessage(result, transfer);
}

// One build at a time, in the order asked.
let queue = Promise.resolve();
onmessage = ({ data }) => {
  if (data.type === "drawn") { drawn(data); return; }
  if (data.type !== "build") return;
  queue = queue.then(() => build(data)).catch((error) => {
    waitingForDrawings = null;
    postMessage({ type: "failed", id: data.id, error: String((error && error.message) || error) });
  });
};
