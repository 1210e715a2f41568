// The page in headless Chromium, offline: a folder chosen, texts filled, Setup.exe built and
// downloaded; refused files dropped, their messages shown and no installer offered; and no
// request leaving the page. Prints one line per case and "N passed, M failed" at the end.
// usage: node page-test.mjs PAGE.html LIBRARY_DIR OUT_DIR CLI_MESSAGES.json
//        node page-test.mjs --build PAGE.html FOLDER OUT_DIR   (only builds FOLDER into OUT_DIR, for
//        the Wine scenario that runs a page-built installer)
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
  page.on("pageerror", (error) => check("page runs without errors", false, String(error)));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloadDir });
  await page.goto(pageUrl, { waitUntil: "load" });
  return page;
}

async function messages(page) {
  return page.$$eval("#messages li", (items) => items.map((item) => ({ kind: item.className, text: item.textContent })));
}

// The page's build has ended: refused, checked or offered.
async function buildEnded(page) {
  await page.waitForFunction(() => /^(No installer|Built|Ready)/.test(document.getElementById("status").textContent),
    { timeout: 60000 });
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
  const preview = await page.$eval("#preview", (canvas) => [canvas.width, canvas.height]);
  check(`${name}: the preview grid is drawn`, preview[0] > 0 && preview[1] > 0, preview.join(" x "));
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
  const offered = await page.$eval("#download", (link) => !link.hidden);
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
  check("title: no installer offered", await page.$eval("#download", (link) => link.hidden));
  await page.close();
}

try {
  if (buildOnly) {
    await buildFolder(".", { folder: libraryDir });
  } else {
    await buildFolder("all");
    await buildFolder("plain");
    await buildFolder("manifest", { typeTexts: false, expectedTitle: "Manifest Icons" });
    await dropRefused("favicon");
    await dropRefused("cursor");
    await refusedTitle();
  }
  check("no request leaves the page", leaks.length === 0, leaks.join(" "));
} catch (error) {
  check("the browser session", false, String(error && error.stack || error));
} finally {
  await browser.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
