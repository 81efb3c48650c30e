// The browser build's page served from 127.0.0.1 and Debian's chromium to open it, driven by
// puppeteer-core: shared by the browser tests and the page's benchmark.
//   BQ_WEB_SITE=DIR   the page's folder (default build/web/site)
//   BQ_CHROMIUM=FILE  the browser (default /usr/bin/chromium)

import { createServer } from "node:http";
import { readFileSync, statSync } from "node:fs";
import { dirname, extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const site = resolve(process.env.BQ_WEB_SITE || join(root, "build/web/site"));

// A phone in portrait: 390 x 844 CSS pixels at twice the pixel ratio, with a touch screen.
export const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Software WebGL is slow: a frame may take a while, the first one much longer.
export const slow = 60_000;

const types = {
  ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

// The page's folder as any static server would serve it; EXTRA maps paths to JSON served
// beside it (remote.json); while NETWORK.down every request is cut off unanswered.
export function serve() {
  const extra = new Map();
  const network = { down: false };
  const server = createServer((req, res) => {
    if (network.down) { req.socket.destroy(); return; }
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    if (extra.has(path)) {
      res.writeHead(200, { "content-type": "application/json" });
      res.end(extra.get(path));
      return;
    }
    const file = normalize(join(site, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(site)) { res.writeHead(403).end(); return; }
    try {
      if (!statSync(file).isFile()) throw new Error("not a file");
      res.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream" });
      res.end(readFileSync(file));
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((ok) => server.listen(0, "127.0.0.1", () => ok({ server, extra, network })));
}

// Chromium on PROFILE (a folder of its own, kept between launches for the restart test).
export function launch(profile) {
  const args = [
    "--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
    // WebGL 2 on the CPU (SwiftShader), as no GPU is there.
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    // A browser's own rule for sound, whatever this build's default: none before a gesture.
    "--autoplay-policy=user-gesture-required",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.BQ_CHROMIUM || "/usr/bin/chromium", headless: true, args,
    defaultViewport: phone, protocolTimeout: 120_000,
  });
}

export const firstFrame = (page) =>
  page.waitForFunction(() => document.documentElement.dataset.firstFrame !== undefined, { timeout: slow });

// Every AudioContext the page makes and every sound it starts (window.bqAudio), set up before
// the page's own scripts run.
function watchAudio() {
  const audio = { contexts: [], started: 0 };
  window.bqAudio = audio;
  const Real = window.AudioContext;
  window.AudioContext = window.webkitAudioContext = class extends Real {
    constructor(...args) { super(...args); audio.contexts.push(this); }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) { audio.started++; return start.apply(this, args); };
}

// A new tab on URL, once the game has drawn its first frame; BEFORE runs in the page before
// its own scripts.
export async function open(browser, url, before) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watchAudio);
  if (before) await page.evaluateOnNewDocument(before);
  page.on("pageerror", (e) => console.error("page error:", e.message));
  // remote.json may be absent on purpose: its 404 is no fault.
  page.on("console", (m) => {
    if (m.type() === "error" && !m.text().startsWith("Failed to load resource")) console.error("console:", m.text());
  });
  await page.goto(url, { waitUntil: "load" });
  await firstFrame(page);
  return page;
}

export async function dump(page) {
  return JSON.parse(await page.evaluate(() => Module.driver("dump")));
}
