// The page in headless Chromium, offline: a folder chosen, texts filled, Setup.exe built and
// downloaded; refused files dropped, their messages shown and no installer offered; and no
// request leaving the page. Prints one line per case and "N passed, M failed" at the end.
// usage: node page-test.mjs PAGE.html LIBRARY_DIR OUT_DIR CLI_MESSAGES.json   ($QUIVER: the quiver tool,
//        which installs what the page built so that its SVG-drawn icons can be compared with librsvg's)
//        node page-test.mjs --build PAGE.html FOLDER OUT_DIR   (only builds FOLDER into OUT_DIR, for
//        the Wine scenario that runs a page-built installer)
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../package.json"));
const puppeteer = require("puppeteer-core");

const buildOnly = process.argv[2] === "--build";
const [pagePath, libraryDir, outDir, cliMessagesPath] = process.argv.slice(buildOnly ? 3 : 2);
const pageUrl = "file://" + path.resolve(pagePath);
let passed = 0, failed = 0;
function check(name, ok, detail = "") {
  if (ok) ++passed; else ++failed;
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

const texts = {
  title: "Web Test Icons", subtitle: "Volume 1", author: "Ada Artist", website: "https://example.org/icons",
  description: "Icons drawn for the test", info: "Read me.\n#iffrench\nLisez-moi.\n#endif\n",
  license: "Free to use.\n",
};

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--allow-file-access-from-files"],
});
const leaks = [];
async function openPage(downloadDir) {
  const page = await browser.newPage();
  await page.setOfflineMode(true);
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const url = request.url();
    const local = url === pageUrl || url.startsWith("data:") || url.startsWith("blob:");
    if (!local) leaks.push(url);
    local ? request.continue() : request.abort();
  });
  // The page's Content-Security-Policy stops a request before it is made: an attempt counts too.
  page.on("console", (message) => {
    if (message.text().includes("Content Security Policy")) leaks.push(message.text());
  });
  // The build's worker logs its own: a request it attempted shows there.
  page.on("workercreated", (worker) => {
    worker.client.on("Log.entryAdded", ({ entry }) => {
      if (entry.text.includes("Content Security Policy")) leaks.push(entry.text);
    });
    worker.client.send("Log.enable").catch(() => {});
  });
  page.on("pageerror", (error) => check("page runs without errors", false, String(error)));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloadDir });
  await page.goto(pageUrl, { waitUntil: "load" });
  return page;
}

async function messages(page) {
  return page.$$eval("#messages li", (items) => items.map((item) => ({ kind: item.className, text: item.textContent })));
}

// Whether an element is there for the eye: laid out, whatever its hidden attribute says (a style of
// its own can show a hidden element).
const visible = (element) => element.getClientRects().length > 0;

// The page's build has ended: refused, checked or offered.
async function buildEnded(page) {
  await page.waitForFunction(() => /^(No installer|Built|Ready)/.test(document.getElementById("status").textContent),
    { timeout: 60000 });
}

// The preview as a person sees it: how many of its pixels are coloured (not grey: the icons, not the
// names or the window), and how many lie within `levels` of each colour of `colours`; nothing
// when it is not laid out.
const kIconPixels = 200;
async function previewSeen(page, colours = [], levels = 8) {
  return page.$eval("#preview", (canvas, colours, levels) => {
    const seen = { coloured: 0, near: colours.map(() => 0) };
    if (!canvas.width || !canvas.height || !canvas.getClientRects().length) return seen;
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    for (let i = 0; i < data.length; i += 4) {
      const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
      if (Math.max(r, g, b) - Math.min(r, g, b) > 40) ++seen.coloured;
      colours.forEach((c, k) => {
        if (Math.abs(r - c[0]) <= levels && Math.abs(g - c[1]) <= levels && Math.abs(b - c[2]) <= levels) ++seen.near[k];
      });
    }
    return seen;
  }, colours, levels);
}

async function waitForFile(file, ms) {
  for (const end = Date.now() + ms; Date.now() < end; await new Promise((ok) => setTimeout(ok, 100)))
    if (fs.existsSync(file) && !fs.existsSync(file + ".crdownload")) return true;
  return false;
}

// A folder chosen with the folder button, texts filled, built and downloaded into outDir/NAME/.
// Without `typeTexts` the texts come from the folder's library.ini, the title `expectedTitle`.
async function buildFolder(name, { folder = path.join(libraryDir, name), typeTexts = true, expectedTitle = texts.title } = {}) {
  const downloads = path.join(outDir, name);
  fs.mkdirSync(downloads, { recursive: true });
  const page = await openPage(downloads);
  const folderInput = await page.$("#folder");
  await folderInput.uploadFile(folder);
  for (const [key, value] of Object.entries(typeTexts ? texts : {})) {
    const field = await page.$(`[name="${key}"]`);
    await field.click();
    await page.keyboard.sendCharacter(value);
  }
  await page.waitForFunction(() => !document.getElementById("build").disabled, { timeout: 60000 });
  await page.focus("#build");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#download:not([hidden])", { timeout: 120000 });
  const fileName = await page.$eval("#download", (link) => link.download);
  check(`${name}: the download is named after the title`, fileName === `${expectedTitle} Setup.exe`, fileName);
  await page.click("#download");
  const file = path.join(downloads, fileName);
  check(`${name}: Setup.exe downloaded`, await waitForFile(file, 20000), file);
  const preview = await previewSeen(page);
  check(`${name}: the preview shows the icons`, preview.coloured >= kIconPixels, `${preview.coloured} coloured pixels`);
  const shown = await messages(page);
  check(`${name}: no refusal shown`, !shown.some((m) => m.kind === "refusal"), JSON.stringify(shown));
  fs.writeFileSync(path.join(downloads, "messages.json"), JSON.stringify(shown, null, 1));
  if (name === "plain") {
    // The page as the README shows it, light and dark.
    await page.setViewport({ width: 1180, height: 900 });
    for (const scheme of ["light", "dark"]) {
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      await page.screenshot({ path: path.join(outDir, `page-${scheme}.png`), fullPage: true });
    }
  }
  await page.close();
}

// A library whose build lasts long enough to use the page meanwhile (tests/web/make-library.sh's
// large/). The page keeps records of what it shows as it changes, and samples it from a timer of
// its own: a page whose thread the build held would run neither the timer nor the typing until
// the build ended. Then the installer is downloaded and checked as the others.
async function buildLarge(name = "large") {
  const downloads = path.join(outDir, name);
  fs.mkdirSync(downloads, { recursive: true });
  const page = await openPage(downloads);
  await page.evaluate(() => {
    const panel = document.getElementById("build-panel"), status = document.getElementById("status");
    const progress = document.getElementById("progress");
    const now = () => ({ busy: panel.getAttribute("aria-busy") === "true", status: status.textContent, value: progress.value });
    window.seen = { changes: [], samples: [], inputs: [], timer: 0 };
    new MutationObserver(() => window.seen.changes.push(now()))
      .observe(panel, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ["value"] });
    window.seen.timer = setInterval(() => window.seen.samples.push(now()), 20);
    document.getElementById("texts").addEventListener("input", () => window.seen.inputs.push(now()));
  });
  await (await page.$("#folder")).uploadFile(path.join(libraryDir, name));
  // The module reads the icon files: the longest stretch of the build.
  const readingShown = await page.waitForFunction(() => /^Reading icon files/.test(document.getElementById("status").textContent),
    { timeout: 120000, polling: "mutation" }).then(() => true, () => false);
  check(`${name}: the page shows the module reading the icon files`, readingShown);
  const answered = await page.evaluate(() => ({ busy: document.getElementById("build-panel").getAttribute("aria-busy"),
    status: document.getElementById("status").textContent }));
  check(`${name}: the page answers while it builds`, answered.busy === "true", JSON.stringify(answered));
  for (const [key, value] of Object.entries(texts)) {
    await page.click(`[name="${key}"]`);
    await page.keyboard.sendCharacter(value);
  }
  const fields = await page.$$eval("#texts [name]", (all) => Object.fromEntries(all.map((field) => [field.name, field.value])));
  check(`${name}: the texts typed during the build are in the fields`,
        Object.entries(texts).every(([key, value]) => fields[key] === value), JSON.stringify(fields));
  await page.focus("#build");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#download:not([hidden])", { timeout: 600000 });
  const seen = await page.evaluate(() => { clearInterval(window.seen.timer); return window.seen; });
  const reading = (list) => list.filter((s) => s.busy && /^Reading icon files/.test(s.status));
  check(`${name}: typing reached the page while the module read the icon files`, reading(seen.inputs).length > 0,
        JSON.stringify(seen.inputs.slice(0, 5)));
  // The icon files are read by the worker; the SVG documents drawn on the page's thread, in turns.
  for (const [phase, pattern] of [["the module read the icon files", /^Reading icon files/],
                                  ["the page drew the SVG documents", /^Drawing SVG documents/]]) {
    const sampled = new Set(seen.samples.filter((s) => s.busy && pattern.test(s.status)).map((s) => s.value));
    check(`${name}: the page's own timer ran while ${phase}`, sampled.size >= 3, `${sampled.size} values sampled`);
  }
  for (const [phase, pattern] of [["reading", /^Reading icon files/], ["compression", /^Compressing/]]) {
    const values = seen.changes.filter((s) => pattern.test(s.status)).map((s) => s.value);
    const rising = values.filter((value, i) => i > 0 && value > values[i - 1]).length;
    check(`${name}: the progress bar moves during ${phase}`, rising >= 3, values.slice(0, 40).join(" "));
  }
  const fileName = await page.$eval("#download", (link) => link.download);
  await page.click("#download");
  const file = path.join(downloads, fileName);
  check(`${name}: Setup.exe downloaded`, fileName === `${texts.title} Setup.exe` && await waitForFile(file, 20000), file);
  const shown = await messages(page);
  check(`${name}: no refusal shown`, !shown.some((m) => m.kind === "refusal"), JSON.stringify(shown.slice(0, 3)));
  await page.close();
}

// An installer's program image with its PE checksum field zeroed (the sum covers the package too),
// as tests/fixtures/package_bytes.py's image_end finds it.
function programImage(file) {
  const pe = file.readUInt32LE(0x3c);
  const sections = file.readUInt16LE(pe + 6), table = pe + 24 + file.readUInt16LE(pe + 20);
  let end = 0;
  for (let i = 0; i < sections; ++i) end = Math.max(end, file.readUInt32LE(table + 40 * i + 16) + file.readUInt32LE(table + 40 * i + 20));
  const image = Buffer.from(file.subarray(0, end));
  image.writeUInt32LE(0, pe + 24 + 64);
  return image;
}

// One page used for one library after another, as an author does while drawing: a library
// checked (its installer's icon is an SVG document, which the build reads after the icons), then
// its edited copy built, Trash.svg changed under its name and the installer's icon another
// document. The edit is drawn, nothing of the first library's build carries over, and the
// installer is a fresh page's, byte for byte.
async function rebuilt() {
  const downloads = path.join(outDir, "edited");
  const choose = async (page, version) => {
    await (await page.$("#folder")).uploadFile(path.join(libraryDir, "edited", version, "Icons"));
    await page.waitForFunction(() => !document.getElementById("build").disabled, { timeout: 60000 });
  };
  const buildInto = async (page, version, step) => {
    const folder = path.join(downloads, step);
    fs.mkdirSync(folder, { recursive: true });
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
    const before = await page.$eval("#download", (link) => link.href);
    await choose(page, version);
    // By the keyboard: the messages above the button come and go as the build runs.
    await page.focus("#build");
    await page.keyboard.press("Enter");
    const offered = await page.waitForFunction((before) => {
      const link = document.getElementById("download");
      return !link.hidden && link.href !== before;
    }, { timeout: 120000 }, before).then(() => true, () => false);
    const shown = await messages(page);
    check(`edited: ${step}: built`, offered, JSON.stringify(shown.filter((m) => m.kind === "refusal")));
    if (!offered) return Buffer.alloc(0);
    const fileName = await page.$eval("#download", (link) => link.download);
    await page.click("#download");
    const file = path.join(folder, fileName);
    return (await waitForFile(file, 20000)) ? fs.readFileSync(file) : Buffer.alloc(0);
  };
  const page = await openPage(downloads);
  await choose(page, "one");
  await page.waitForFunction(() => /^Ready/.test(document.getElementById("status").textContent), { timeout: 60000 })
    .catch(() => {});
  const edited = await buildInto(page, "two", "edited");
  await page.close();
  const fresh = await openPage(downloads);
  const expected = await buildInto(fresh, "two", "fresh page");
  const first = await buildInto(fresh, "one", "before the edit");
  await fresh.close();
  check("edited: the edit changed the installer", first.length > 0 && edited.length > 0 && !first.equals(edited));
  check("edited: each installer's icon is drawn from its own document",
        first.length > 0 && edited.length > 0 && !programImage(first).equals(programImage(edited)));
  check("edited: the same page built what a fresh page builds", edited.length > 0 && edited.equals(expected),
        `${edited.length} and ${expected.length} bytes`);
}

// The BMP-form images of an ICO file (32 bits, BGRA rows bottom-up) as RGBA rows top-down, by side.
function icoImages(bytes) {
  const images = new Map();
  for (let i = 0, count = bytes.readUInt16LE(4); i < count; ++i) {
    const offset = bytes.readUInt32LE(6 + 16 * i + 12);
    if (bytes.readUInt32LE(offset) !== 40 || bytes.readUInt16LE(offset + 14) !== 32) continue;
    const side = bytes.readInt32LE(offset + 4);
    const rgba = Buffer.alloc(side * side * 4);
    for (let y = 0; y < side; ++y)
      for (let x = 0; x < side; ++x) {
        const from = offset + 40 + ((side - 1 - y) * side + x) * 4, to = (y * side + x) * 4;
        rgba[to] = bytes[from + 2]; rgba[to + 1] = bytes[from + 1]; rgba[to + 2] = bytes[from]; rgba[to + 3] = bytes[from + 3];
      }
    images.set(side, rgba);
  }
  return images;
}

// librsvg's drawing of an SVG document at side x side, as RGBA rows top-down.
function librsvgPixels(svgPath, side) {
  const png = execFileSync("rsvg-convert", ["-w", String(side), "-h", String(side), svgPath]);
  return execFileSync("convert", ["png:-", "-depth", "8", "rgba:-"], { input: png, maxBuffer: 1 << 26 });
}

// How far the browser's drawings in an ICO file are from librsvg's of the same document: the
// largest difference of one channel over every BMP-form image, and the sides compared.
const kDrawnLevels = 4;  // the browser and librsvg round differently, by a level or two
function fromLibrsvg(ico, svgPath) {
  let worst = 0;
  const sides = [];
  for (const [side, rgba] of icoImages(ico)) {
    const expected = librsvgPixels(svgPath, side);
    sides.push(side);
    if (expected.length !== rgba.length) { worst = 255; continue; }
    for (let i = 0; i < rgba.length; ++i) worst = Math.max(worst, Math.abs(rgba[i] - expected[i]));
  }
  return { worst, sides: sides.sort((a, b) => a - b) };
}

// The installer's own icon (its first icon group) as an ICO file, by wrestool.
function installerIcon(installer) {
  const listed = execFileSync("wrestool", ["-l", "--type=14", installer]).toString();
  const name = (listed.match(/--name='?([^ ']+)/) || [])[1];
  return name ? execFileSync("wrestool", ["-x", "--type=14", `--name=${name}`, installer]) : Buffer.alloc(0);
}

// A drawing in one colour: a square of it with a white square inside, on the pixel grid at every
// size the tool draws, so that the browser's pixels and librsvg's agree but for rounding.
const hex = (rgb) => "#" + rgb.map((c) => c.toString(16).padStart(2, "0")).join("");
const squareSvg = (rgb) => `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">
  <rect width="16" height="16" fill="${hex(rgb)}"/><rect x="4" y="4" width="8" height="8" fill="#ffffff"/>
</svg>
`;

// One page used for one library after another, as an artist does: Disc.svg in a folder "Icons",
// then another folder "Icons" whose Disc.svg has another colour, then the first folder again with
// its Disc.svg redrawn, then loose files from each, then a library.ini naming an SVG document as
// the installer's icon. Each installer holds the colour drawn last (the preview shows it, none of
// the colours before), drawn within a few levels of librsvg's drawing of the same document.
async function colours() {
  const red = [208, 28, 28], blue = [28, 60, 208], green = [28, 160, 60], orange = [224, 112, 16], violet = [112, 16, 224];
  const libraries = path.join(outDir, "colours");
  const steps = [
    { name: "red Disc.svg", folder: "A/Icons", disc: red, pick: "folder" },
    { name: "a second folder, blue Disc.svg", folder: "B/Icons", disc: blue, pick: "folder" },
    { name: "the first folder again, Disc.svg now green", folder: "A/Icons", disc: green, pick: "folder" },
    { name: "loose files: green Disc.svg", folder: "A/Icons", disc: green, pick: "files" },
    { name: "loose files of the other folder: blue Disc.svg", folder: "B/Icons", disc: blue, pick: "files" },
    { name: "an SVG installer-icon in library.ini", folder: "C/Icons", disc: orange, badge: violet, pick: "folder" },
  ];
  const page = await openPage(libraries);
  const earlier = [];  // the colours Disc.svg had before
  for (const step of steps) {
    const folder = path.join(libraries, step.folder), downloads = path.join(libraries, "built", String(steps.indexOf(step)));
    fs.mkdirSync(folder, { recursive: true });
    fs.mkdirSync(downloads, { recursive: true });
    fs.writeFileSync(path.join(folder, "Disc.svg"), squareSvg(step.disc));
    if (step.badge) {
      fs.mkdirSync(path.join(folder, "art"), { recursive: true });
      fs.writeFileSync(path.join(folder, "art", "Badge.svg"), squareSvg(step.badge));
      fs.writeFileSync(path.join(folder, "library.ini"),
        "[library]\ntitle = Colour Icons\ninstaller-icon = art/Badge.svg\n[icons]\nDisc = Disc.svg\n");
    }
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    const link = await page.$eval("#download", (link) => link.href);
    if (step.pick === "folder") await (await page.$("#folder")).uploadFile(folder);
    else await (await page.$("#files")).uploadFile(path.join(folder, "Disc.svg"));
    await page.waitForFunction(() => !document.getElementById("build").disabled, { timeout: 60000 });
    await page.focus("#build");
    await page.keyboard.press("Enter");
    const offered = await page.waitForFunction((link) => {
      const download = document.getElementById("download");
      return download.getClientRects().length > 0 && download.href !== link;
    }, { timeout: 60000 }, link).then(() => true, () => false);
    const status = await page.$eval("#status", (status) => status.textContent);
    check(`colours: ${step.name}: built`, offered, status);
    if (!offered) continue;
    const others = earlier.filter((colour) => colour !== step.disc);
    const seen = await previewSeen(page, [step.disc, ...others]);
    check(`colours: ${step.name}: the preview shows it, none of the colours before`,
          seen.near[0] >= kIconPixels && seen.near.slice(1).every((count) => count === 0), JSON.stringify(seen));
    const fileName = await page.$eval("#download", (download) => download.download);
    await page.click("#download");
    const installer = path.join(downloads, fileName);
    if (!await waitForFile(installer, 20000)) { check(`colours: ${step.name}: downloaded`, false, installer); continue; }
    const installed = path.join(downloads, "installed");
    execFileSync(process.env.QUIVER, ["install", installer, installed]);
    const disc = fromLibrsvg(fs.readFileSync(path.join(installed, "Disc.ico")), path.join(folder, "Disc.svg"));
    check(`colours: ${step.name}: Disc.ico is librsvg's drawing within ${kDrawnLevels} levels`,
          disc.worst <= kDrawnLevels && disc.sides.join() === "16,24,32,48", JSON.stringify(disc));
    if (step.badge) {
      const icon = fromLibrsvg(installerIcon(installer), path.join(folder, "art", "Badge.svg"));
      check(`colours: ${step.name}: the installer's icon is librsvg's drawing within ${kDrawnLevels} levels`,
            icon.worst <= kDrawnLevels && icon.sides.join() === "16,24,32,48", JSON.stringify(icon));
    }
    if (!earlier.includes(step.disc)) earlier.push(step.disc);
  }
  await page.close();
}

// A library.ini whose installer icon is missing, beside a refused entry: both refusals are shown
// from one build, as quiver pack reports them, and no installer is offered.
async function refusedDetails() {
  const folder = path.join(outDir, "details", "Icons");
  fs.mkdirSync(folder, { recursive: true });
  fs.copyFileSync(path.join(libraryDir, "cursor", "Good.ico"), path.join(folder, "Good.ico"));
  fs.copyFileSync(path.join(libraryDir, "cursor", "Pointer.ico"), path.join(folder, "Pointer.ico"));
  fs.writeFileSync(path.join(folder, "library.ini"),
    "[library]\ninstaller-icon = Missing.ico\n[icons]\nGood = Good.ico\nPointer = Pointer.ico\n");
  const page = await openPage(outDir);
  await (await page.$("#folder")).uploadFile(folder);
  await buildEnded(page);
  const refusals = (await messages(page)).filter((m) => m.kind === "refusal").map((m) => m.text);
  check("details: the missing installer icon and the cursor refused together",
        refusals.length === 2 && /installer-icon: .*Missing\.ico/.test(refusals[0]) && /Pointer\.ico: a cursor/.test(refusals[1]),
        JSON.stringify(refusals));
  check("details: no installer offered", !await page.$eval("#download", visible));
  await page.close();
}

// The page before anything is chosen: nothing to download is shown.
async function emptyPage() {
  const page = await openPage(outDir);
  check("empty page: no download shown", !await page.$eval("#download", visible));
  check("empty page: Build cannot be pressed", await page.$eval("#build", (button) => button.disabled));
  await page.close();
}

// Files dropped onto the page as a drop event carries them; the CLI's refusal is shown (the same
// text after the file's path) and no installer offered.
async function dropRefused(name) {
  const page = await openPage(outDir);
  const folder = path.join(libraryDir, name);
  const files = fs.readdirSync(folder).map((file) => ({ name: file, base64: fs.readFileSync(path.join(folder, file)).toString("base64") }));
  await page.evaluate((files) => {
    const transfer = new DataTransfer();
    for (const file of files)
      transfer.items.add(new File([Uint8Array.from(atob(file.base64), (c) => c.charCodeAt(0))], file.name));
    document.getElementById("drop").dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files);
  await buildEnded(page);
  const refusal = ((await messages(page)).find((m) => m.kind === "refusal") || { text: "(no refusal shown)" }).text;
  const expected = JSON.parse(fs.readFileSync(cliMessagesPath, "utf8"))[name];
  check(`${name}: the refusal is the CLI's`, refusal.endsWith(expected), `${refusal} / ${expected}`);
  await page.click("#build");
  await new Promise((ok) => setTimeout(ok, 500));
  await buildEnded(page);
  const offered = await page.$eval("#download", visible);
  check(`${name}: no installer offered`, !offered);
  await page.close();
}

// A title the installer's code page cannot hold: the CLI's refusal, and no installer.
async function refusedTitle() {
  const page = await openPage(outDir);
  await (await page.$("#folder")).uploadFile(path.join(libraryDir, "plain"));
  await page.type('[name="title"]', "Иконки");
  await page.click("#build");
  await new Promise((ok) => setTimeout(ok, 500));
  await buildEnded(page);
  const refusal = ((await messages(page)).find((m) => m.kind === "refusal") || { text: "(no refusal shown)" }).text;
  const expected = JSON.parse(fs.readFileSync(cliMessagesPath, "utf8")).title;
  check("title: the refusal is the CLI's", refusal.startsWith("the title field") && refusal.endsWith(expected), `${refusal} / ${expected}`);
  check("title: no installer offered", !await page.$eval("#download", visible));
  await page.close();
}

// A Japanese section: the page cannot write code page 932 and says so, naming the section, instead
// of blaming the text's first character.
async function refusedSection() {
  const page = await openPage(outDir);
  await (await page.$("#folder")).uploadFile(path.join(libraryDir, "plain"));
  await page.type('[name="title"]', texts.title);
  await page.type('[name="info"]', "Read me.\n#ifjapanese\nお読みください。\n#endif\n");
  await page.click("#build");
  await new Promise((ok) => setTimeout(ok, 500));
  await buildEnded(page);
  const refusal = ((await messages(page)).find((m) => m.kind === "refusal") || { text: "(no refusal shown)" }).text;
  check("japanese section: the refusal says the page cannot write its code page",
        refusal.includes("cannot write code page 932 here (the quiver tool can) (the japanese section)"), refusal);
  check("japanese section: no installer offered", !await page.$eval("#download", visible));
  await page.close();
}

try {
  if (buildOnly) {
    await buildFolder(".", { folder: libraryDir });
  } else {
    await emptyPage();
    await colours();
    await buildFolder("all");
    await buildFolder("plain");
    await buildFolder("manifest", { typeTexts: false, expectedTitle: "Manifest Icons" });
    await buildLarge();
    await rebuilt();
    await refusedDetails();
    await dropRefused("favicon");
    await dropRefused("cursor");
    await refusedTitle();
    await refusedSection();
  }
  check("no request leaves the page", leaks.length === 0, leaks.join(" "));
} catch (error) {
  check("the browser session", false, String(error && error.stack || error));
} finally {
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
