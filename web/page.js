"use strict";
// The page: what was dropped goes into the module's in-memory file system under /library, the
// fields into /texts/<manifest key>, and quiver_build (web/page_api.cpp) does what quiver pack does.
(function () {
  // The library sits in the working folder under the name of the folder it came from, so that
  // messages name its files as the author knows them: "My Icons/Trash.svg".
  let LIBRARY = "icons";
  const WORK = "/work", TEXTS = "/texts", STUB = "/stub.exe", OUTPUT = "/out/Setup.exe", PREVIEW = "/out/preview.rgb";
  const $ = (id) => document.getElementById(id);
  const ui = { drop: $("drop"), files: $("files"), folder: $("folder"), summary: $("summary"), messages: $("messages"),
    texts: $("texts"), build: $("build"), progress: $("progress"), status: $("status"), download: $("download"),
    preview: $("preview"), previewEmpty: $("preview-empty") };

  let library = [];           // {path: relative path, file: File}
  let downloadUrl = null;
  const svgDrawn = new Map();  // "path@side" -> Uint8ClampedArray, or null when the browser cannot draw it

  // The browser draws SVG documents for the build (tools/quiver/imaging/svg_render_web.cpp).
  const moduleSettings = {
    svgWanted: [],
    svgPixels(path, side, out) {
      const key = path + "@" + side;
      if (!svgDrawn.has(key)) { this.svgWanted.push({ path, side }); return 0; }
      const pixels = svgDrawn.get(key);
      if (!pixels) return -1;
      this.HEAPU8.set(pixels, out);
      return 1;
    },
    onItems(done, total) { ui.status.textContent = `Reading icon files: ${done}/${total}`; },
    print() {}, printErr() {},
  };
  const modulePromise = QuiverModule(moduleSettings);

  function fileAt(path) { return library.find((item) => LIBRARY + "/" + item.path === path); }

  async function drawSvg(path, side) {
    const item = fileAt(path);
    const url = URL.createObjectURL(new Blob([await item.file.arrayBuffer()], { type: "image/svg+xml" }));
    try {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = canvas.height = side;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0, side, side);
      return context.getImageData(0, 0, side, side).data;
    } catch (e) {
      return null;
    } finally {
      URL.revokeObjectURL(url);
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
  function withoutCommonFolder(items) {
    const first = items.length && items[0].path.split("/");
    LIBRARY = "icons";
    if (!first || first.length < 2 || !items.every((item) => item.path.startsWith(first[0] + "/"))) return items;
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

  function removeTree(FS, path) {
    if (!FS.analyzePath(path).exists) return;
    for (const name of FS.readdir(path)) {
      if (name === "." || name === "..") continue;
      const child = path + "/" + name;
      if (FS.isDir(FS.stat(child).mode)) removeTree(FS, child); else FS.unlink(child);
    }
    FS.rmdir(path);
  }

  async function writeInputs(Module) {
    const FS = Module.FS;
    if (!FS.analyzePath(WORK).exists) FS.mkdir(WORK);
    FS.chdir(WORK);
    for (const name of FS.readdir(WORK)) if (name !== "." && name !== "..") removeTree(FS, WORK + "/" + name);
    removeTree(FS, TEXTS);
    FS.mkdir(LIBRARY);
    FS.mkdir(TEXTS);
    if (!FS.analyzePath("/out").exists) FS.mkdir("/out");
    if (!FS.analyzePath(STUB).exists)
      FS.writeFile(STUB, Uint8Array.from(atob(QUIVER_STUB_BASE64), (c) => c.charCodeAt(0)));
    ui.progress.hidden = false;
    ui.progress.max = library.length;
    let done = 0;
    for (const item of library) {
      {
        const parts = item.path.split("/");
        for (let i = 1; i < parts.length; ++i) {
          const folder = LIBRARY + "/" + parts.slice(0, i).join("/");
          if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
        }
        FS.writeFile(LIBRARY + "/" + item.path, new Uint8Array(await item.file.arrayBuffer()));
      }
      ui.progress.value = ++done;
      if (done % 25 === 0) ui.status.textContent = `Reading files: ${done}/${library.length}`;
    }
    for (const field of ui.texts.elements) if (field.name && field.value) FS.writeFile(TEXTS + "/" + field.name, field.value);
    if (library.some((item) => item.path === "library.ini"))
      say("note", `${LIBRARY}/library.ini: its icons, order and texts are used; a field filled in here replaces its text`);
  }

  function showPreview(Module, preview) {
    const canvas = ui.preview;
    if (!preview) { canvas.width = canvas.height = 0; ui.previewEmpty.hidden = false; return; }
    const rgb = Module.FS.readFile(preview.path);
    const image = new ImageData(preview.width, preview.height);
    for (let i = 0, j = 0; i < rgb.length; i += 3, j += 4) {
      image.data[j] = rgb[i]; image.data[j + 1] = rgb[i + 1]; image.data[j + 2] = rgb[i + 2]; image.data[j + 3] = 255;
    }
    canvas.width = preview.width;
    canvas.height = preview.height;
    canvas.getContext("2d").putImageData(image, 0, 0);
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
      const Module = await modulePromise;
      clearOutcome();
      ui.status.textContent = "Reading files…";
      await writeInputs(Module);
      let answer;
      for (let pass = 0; pass < 4; ++pass) {
        ui.status.textContent = "Building…";
        await new Promise((ok) => setTimeout(ok, 0));
        answer = JSON.parse(Module.ccall("quiver_build", "string", ["string", "string", "string", "string", "string"],
          [LIBRARY, TEXTS, STUB, OUTPUT, PREVIEW]));
        if (!answer.svgWanted) break;
        ui.status.textContent = "Drawing SVG documents…";
        for (const { path, side } of Module.svgWanted.splice(0)) {
          const key = path + "@" + side;
          if (!svgDrawn.has(key)) svgDrawn.set(key, await drawSvg(path, side));
        }
      }
      ui.progress.hidden = true;
      for (const warning of answer.warnings || []) say("warning", "warning: " + warning);
      for (const entry of answer.entries || []) if (entry.note) say("note", entry.note);
      if (!answer.ok) {
        for (const error of answer.errors || ["the build did not finish"]) say("refusal", error);
        ui.status.textContent = "No installer: see the message above.";
        showPreview(Module, null);
        return;
      }
      showPreview(Module, answer.preview);
      showManifestTexts(answer.manifestTexts || {});
      const kib = (n) => (n / 1024).toFixed(n < 10240 ? 1 : 0) + " KiB";
      ui.summary.textContent = `${answer.entries.length} icons, ${kib(answer.installedSize)} installed`;
      if (!offer) { ui.status.textContent = `Ready: ${answer.entries.length} icons.`; return; }
      const bytes = Module.FS.readFile(OUTPUT);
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
