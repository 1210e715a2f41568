"use strict";
// The page: what was dropped and the fields' texts go to the build's worker (web/page_worker.js),
// which runs quiver_build (web/page_api.cpp), what quiver pack does, and answers with the messages,
// the preview and the installer. The page stays usable meanwhile; it draws the SVG documents the
// build asks for, since a worker cannot draw them in every browser.
(function () {
  // The library sits in the worker's folder under the name of the folder it came from, so that
  // messages name its files as the author knows them: "My Icons/Trash.svg".
  let LIBRARY = "icons";
  const $ = (id) => document.getElementById(id);
  const ui = { drop: $("drop"), files: $("files"), folder: $("folder"), summary: $("summary"), messages: $("messages"),
    texts: $("texts"), build: $("build"), buildPanel: $("build-panel"), progress: $("progress"), status: $("status"),
    download: $("download"), preview: $("preview"), previewEmpty: $("preview-empty") };

  let library = [];           // {path: relative path, file: File}
  let downloadUrl = null;

  // The worker comes from the script text inlined in the page (web/inline-page.py): the page is one
  // file, opened from disk as often as from a server.
  const workerUrl = URL.createObjectURL(new Blob([$("worker-source").textContent], { type: "text/javascript" }));
  let worker = null, builds = 0;
  let waiting = null;  // {id, done: resolve} for the build the worker runs
  function startWorker() {
    worker = new Worker(workerUrl);
    worker.onmessage = ({ data }) => {
      if (data.type === "progress") showProgress(data);
      else if (data.type === "draw") drawDocuments(data);
      else if ((data.type === "built" || data.type === "failed") && waiting && waiting.id === data.id) waiting.done(data);
    };
    // A worker that failed to start or died: the build waiting ends, and the next build gets a new one.
    worker.onerror = (event) => {
      event.preventDefault();
      if (waiting) waiting.done({ type: "failed", id: waiting.id, error: event.message || "the browser stopped the build's worker" });
    };
  }
  function runInWorker(request) {
    if (!worker) startWorker();
    const id = ++builds;
    return new Promise((done) => {
      waiting = { id, done };
      worker.postMessage({ type: "build", id, ...request });
    }).then((reply) => {
      waiting = null;
      if (reply.type === "failed") { worker.terminate(); worker = null; }
      return reply;
    });
  }

  const phases = {
    files: (done, total) => `Reading files: ${done}/${total}`,
    build: () => "Building…",
    items: (done, total) => `Reading icon files: ${done}/${total}`,
    draw: (done, total) => `Drawing SVG documents: ${done}/${total}`,
    deflate: (done, total) => (done < total ? `Compressing: ${Math.floor((done * 100) / total)}%` : "Drawing the preview…"),
  };
  function showProgress({ phase, done, total }) {
    ui.progress.hidden = false;
    ui.progress.max = total || 1;
    ui.progress.value = total ? done : 0;
    ui.status.textContent = phases[phase](done, total);
  }

  // Drawing takes the page's own thread: it lets the browser's other tasks (typing, scrolling,
  // painting) in at least this often.
  const kDrawingSliceMs = 16;
  const turns = new MessageChannel();
  function nextTask() {
    return new Promise((ok) => { turns.port1.onmessage = ok; turns.port2.postMessage(null); });
  }

  // The SVG documents a build wants, drawn by the browser at the sides asked (the tool's sizes,
  // tools/quiver/imaging/svg_render_web.cpp), each side's pixels sent back as it is drawn.
  async function drawDocuments({ id, documents }) {
    const asking = worker;  // a worker replaced meanwhile gets nothing
    let sides = 0, done = 0;
    for (const wanted of documents) sides += wanted.sides.length;
    const canvas = document.createElement("canvas");
    const context = canvas.getContext("2d", { willReadFrequently: true });
    let sliceStart = performance.now();
    for (const { key, bytes, sides: wanted } of documents) {
      const image = await svgImage(bytes);
      for (const side of wanted) {
        if (performance.now() - sliceStart > kDrawingSliceMs) {
          await nextTask();
          sliceStart = performance.now();
        }
        let pixels = null;
        if (image) {
          canvas.width = canvas.height = side;
          context.drawImage(image, 0, 0, side, side);
          pixels = context.getImageData(0, 0, side, side).data;
        }
        asking.postMessage({ type: "drawn", id, key, side, pixels }, pixels ? [pixels.buffer] : []);
        showProgress({ phase: "draw", done: ++done, total: sides });
      }
    }
  }

  // The document decoded, or null when the browser cannot draw it. A data: address is read in the
  // page itself, where a blob: one goes through the browser's loader: thousands of documents draw
  // sooner.
  async function svgImage(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    try {
      const image = new Image();
      image.src = "data:image/svg+xml;base64," + btoa(binary);
      await image.decode();
      return image;
    } catch (e) {
      return null;
    }
  }

  // Files and folders from a drop, with their paths inside what was dropped.
  async function entriesOf(entry, prefix, out) {
    if (entry.isFile) {
      out.push({ path: prefix + entry.name, file: await new Promise((ok, fail) => entry.file(ok, fail)) });
    } else if (entry.isDirectory) {
      const reader = entry.createReader();
      for (;;) {
        const batch = await new Promise((ok, fail) => reader.readEntries(ok, fail));
        if (!batch.length) break;
        for (const child of batch) await entriesOf(child, prefix + entry.name + "/", out);
      }
    }
  }

  // One folder dropped or chosen is the library itself: its own name is not part of the paths.
  // Loose files have no folder: each selection of them is a library of its own name ("icons",
  // "icons 2", …), so that nothing of one is taken for the other's.
  let looseSelections = 0;
  function withoutCommonFolder(items) {
    const first = items.length && items[0].path.split("/");
    if (!first || first.length < 2 || !items.every((item) => item.path.startsWith(first[0] + "/"))) {
      LIBRARY = ++looseSelections > 1 ? `icons ${looseSelections}` : "icons";
      return items;
    }
    LIBRARY = first[0].replace(/^\.+$/, "icons");
    return items.map((item) => ({ path: item.path.slice(first[0].length + 1), file: item.file }));
  }

  function setLibrary(items) {
    library = withoutCommonFolder(items).sort((a, b) => (a.path < b.path ? -1 : 1));
    ui.summary.textContent = library.length ? `${library.length} files` : "No icons yet.";
    ui.build.disabled = !library.length;
    build(false);
  }

  function say(kind, text) {
    const line = document.createElement("li");
    line.className = kind;
    line.textContent = text;
    ui.messages.appendChild(line);
  }

  function clearOutcome() {
    ui.messages.textContent = "";
    ui.download.hidden = true;
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = null;
  }

  function showPreview(preview) {
    const canvas = ui.preview;
    if (!preview) { canvas.width = canvas.height = 0; ui.previewEmpty.hidden = false; return; }
    canvas.width = preview.width;
    canvas.height = preview.height;
    canvas.getContext("2d").putImageData(new ImageData(preview.rgba, preview.width, preview.height), 0, 0);
    ui.previewEmpty.hidden = true;
  }

  // library.ini's texts show as the fields' placeholders: what the installer gets unless a field
  // is filled in.
  function showManifestTexts(texts) {
    for (const field of ui.texts.elements) {
      if (!field.name) continue;
      if (field.dataset.placeholder === undefined) field.dataset.placeholder = field.placeholder;
      const text = texts[field.name];
      field.placeholder = text === undefined ? field.dataset.placeholder
        : field.tagName === "TEXTAREA" ? `From library.ini: ${text}` : text;
    }
  }


  let running = null, again = false;
  // Builds an installer: `offer` makes it the download; otherwise the build only checks the files
  // and draws the preview.
  async function build(offer) {
    // A build asked for while one runs follows it; asked for the download, it stays so.
    if (running) { again = offer || again === "offer" ? "offer" : "check"; return running; }
    running = (async () => {
      clearOutcome();
      ui.buildPanel.setAttribute("aria-busy", "true");
      ui.status.textContent = "Reading files…";
      if (library.some((item) => item.path === "library.ini"))
        say("note", `${LIBRARY}/library.ini: its icons, order and texts are used; a field filled in here replaces its text`);
      const texts = {};
      for (const field of ui.texts.elements) if (field.name) texts[field.name] = field.value;
      const reply = await runInWorker({ folder: LIBRARY, files: library, texts, offer });
      ui.progress.hidden = true;
      const answer = reply.type === "built" ? reply.answer : { ok: false, errors: ["the build stopped: " + reply.error] };
      for (const warning of answer.warnings || []) say("warning", "warning: " + warning);
      for (const entry of answer.entries || []) if (entry.note) say("note", entry.note);
      if (!answer.ok) {
        for (const error of answer.errors || ["the build did not finish"]) say("refusal", error);
        ui.status.textContent = "No installer: see the message above.";
        showPreview(null);
        return;
      }
      showPreview(reply.preview);
      showManifestTexts(answer.manifestTexts || {});
      const kib = (n) => (n / 1024).toFixed(n < 10240 ? 1 : 0) + " KiB";
      ui.summary.textContent = `${answer.entries.length} icons, ${kib(answer.installedSize)} installed`;
      if (!offer) { ui.status.textContent = `Ready: ${answer.entries.length} icons.`; return; }
      const bytes = reply.installer;
      downloadUrl = URL.createObjectURL(new Blob([bytes], { type: "application/vnd.microsoft.portable-executable" }));
      ui.download.href = downloadUrl;
      ui.download.download = answer.fileName;
      ui.download.textContent = `Download ${answer.fileName} (${kib(bytes.length)})`;
      ui.download.hidden = false;
      ui.status.textContent = `Built: package ${kib(answer.packageSize)}, compressed to ${kib(answer.payloadSize)}.`;
      ui.download.focus();
    })();
    try { await running; } finally {
      running = null;
      ui.buildPanel.removeAttribute("aria-busy");
      if (again) { const offerNext = again === "offer"; again = false; build(offerNext); }
    }
  }

  ui.files.addEventListener("change", () =>
    setLibrary([...ui.files.files].map((file) => ({ path: file.name, file }))));
  ui.folder.addEventListener("change", () =>
    setLibrary([...ui.folder.files].map((file) => ({ path: file.webkitRelativePath || file.name, file }))));
  for (const type of ["dragenter", "dragover"])
    ui.drop.addEventListener(type, (event) => { event.preventDefault(); ui.drop.classList.add("over"); });
  ui.drop.addEventListener("dragleave", () => ui.drop.classList.remove("over"));
  ui.drop.addEventListener("drop", async (event) => {
    event.preventDefault();
    ui.drop.classList.remove("over");
    const entries = [...event.dataTransfer.items].map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter(Boolean);
    const items = [];
    if (entries.length) for (const entry of entries) await entriesOf(entry, "", items);
    else for (const file of event.dataTransfer.files) items.push({ path: file.name, file });
    setLibrary(items);
  });
  ui.build.addEventListener("click", () => build(true));
  ui.texts.addEventListener("change", () => { if (library.length) build(false); });
  ui.texts.addEventListener("submit", (event) => event.preventDefault());
})();
