// The browser build's figures in headless chromium on this machine: download size (raw and
// gzip), time from navigation and from the program's start to the first frame, per-frame work
// over a few seconds of play, memory. Not a test: numbers for the README and the notes.
//
//   node bench/web_page_figures.mjs [RUNS]      (after `cmake --build --preset web`)

import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launch, open, serve, site } from "../tests/web/page_host.mjs";

const runs = Number(process.argv[2] || 3);

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

let raw = 0, gzip = 0;
for (const file of files(site)) {
  const bytes = readFileSync(file);
  raw += bytes.length;
  gzip += gzipSync(bytes, { level: 9 }).length;
  console.log(`${file.slice(site.length + 1).padEnd(24)} ${String(bytes.length).padStart(9)} B`);
}
const mb = (n) => (n / 1e6).toFixed(2) + " MB";
console.log(`download: ${mb(raw)} raw, ${mb(gzip)} gzip`);

const { server } = await serve();
const url = `http://127.0.0.1:${server.address().port}/`;
for (let run = 1; run <= runs; ++run) {
  const profile = mkdtempSync(join(tmpdir(), "bq-figures-"));
  const browser = await launch(profile);
  // Timed in the page, from its navigation's start (performance.now()'s zero): the tab's own
  // set-up and the harness's polling stay out of the figures.
  const page = await open(browser, url, () => {
    new MutationObserver((_, observer) => {
      if (!document.documentElement || document.documentElement.dataset.firstFrame === undefined) return;
      window.bqFirstFrameAt = performance.now();
      observer.disconnect();
    }).observe(document, { attributes: true, subtree: true });
  });
  const navigationToFirstFrame = Math.round(await page.evaluate(() => window.bqFirstFrameAt));
  // Interactive: the driver answers and the creator's name field takes a press.
  const interactive = Math.round(await page.evaluate(() => {
    Module.driver("press creator.name");
    return performance.now();
  }));
  await new Promise((r) => setTimeout(r, 5000));
  const f = await page.evaluate(() => Module.figures());
  const memory = await page.evaluate(() => ({ wasm: HEAP8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
  console.log(`run ${run}: first frame ${navigationToFirstFrame} ms after navigation (${Math.round(f.firstFrameMs)} ms after the program started), ` +
    `interactive ${interactive} ms; ${f.frames} frames, work mean ${f.workMeanMs.toFixed(1)} ms, p95 ${f.workP95Ms.toFixed(1)} ms; ` +
    `memory: wasm ${mb(memory.wasm)}, JS heap ${mb(memory.js)}`);
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
server.close();
