// The browser build in a real browser: Debian's chromium, driven by puppeteer-core, the page
// served from 127.0.0.1 (tests/web/page_host.mjs). Real pointer, touch and key events play;
// Module.driver reads the game's state and sets up what a test needs.
//
//   node --test tests/web/browser_test.mjs            (after `cmake --build --preset web`)
//   BQ_WEB_SITE=DIR   the page's folder (default build/web/site)
//   BQ_WEB_SHOTS=DIR  where the screenshots go (default build/web/shots)

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, mkdirSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { dump, firstFrame, launch, open, phone, root, serve, site, slow } from "./page_host.mjs";

const shots = resolve(process.env.BQ_WEB_SHOTS || join(root, "build/web/shots"));
mkdirSync(shots, { recursive: true });

const driver = (page, line) => page.evaluate((l) => Module.driver(l), line);

async function where(page, control) {
  const point = await page.evaluate((c) => Module.where(c), control);
  assert.ok(point, `${control} shows nowhere on the page`);
  return point;
}

// Waits for the game's state to satisfy WANT (frames run on the browser's own clock).
async function until(page, what, want, timeout = 20_000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await dump(page);
    if (want(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`${what}: not reached within ${timeout} ms (last dump: ${JSON.stringify(last).slice(0, 400)})`);
}

// The page as the browser shows and hides it (another tab, a locked phone).
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
  Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
  document.dispatchEvent(new Event("visibilitychange"));
}, hidden);

const click = async (page, control) => { const p = await where(page, control); await page.mouse.click(p.x, p.y); };
const tap = async (page, control) => { const p = await where(page, control); await page.touchscreen.tap(p.x, p.y); };

// The colours of a screenshot, counted in the page's own 2D canvas: {count of "r,g,b" (to
// the nearest 16)}, the size, and the colour at the top's middle.
async function colours(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width; c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const counts = {};
    for (let i = 0; i < d.length; i += 16) {
      const key = [d[i], d[i + 1], d[i + 2]].map((v) => Math.round(v / 16) * 16).join(",");
      counts[key] = (counts[key] || 0) + 1;
    }
    const top = Array.from(g.getImageData(c.width >> 1, 4, 1, 1).data.slice(0, 3));
    return { counts, width: img.width, height: img.height, top };
  }, png.toString("base64"));
}

let server, extra, network, url, profile, browser, page;

before(async () => {
  assert.ok(statSync(join(site, "brawnquest.wasm")).isFile(), `no browser build in ${site}`);
  ({ server, extra, network } = await serve());
  // The remote settings beside the page: the character's own lift every 3 s is put off for an
  // hour, so every lift here is a tap's.
  extra.set("/remote.json", JSON.stringify({ idleClickTime: 3600 }));
  url = `http://127.0.0.1:${server.address().port}/`;
  profile = mkdtempSync(join(tmpdir(), "bq-chromium-"));
  browser = await launch(profile);
  page = await open(browser, url);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

describe("the page", () => {
  test("draws its first frame in the game's colours, portrait on a phone", async () => {
    const png = await page.screenshot({ path: join(shots, "web-first-frame.png") });
    const { counts, width, height, top } = await colours(page, png);
    assert.equal(width, phone.width * phone.deviceScaleFactor);
    assert.equal(height, phone.height * phone.deviceScaleFactor);
    const total = Object.values(counts).reduce((a, b) => a + b, 0);
    const ranked = Object.entries(counts).sort((a, b) => b[1] - a[1]);
    // A drawn game, not a blank or single-colour canvas: no colour covers most of the page,
    // and many colours show (sky, floor, body, interface).
    assert.ok(ranked[0][1] / total < 0.6, `one colour covers the page: ${ranked.slice(0, 3)}`);
    assert.ok(ranked.length > 40, `only ${ranked.length} colours drawn`);
    // The sky (assets/sky.json, blue by day) fills the top of the view.
    const [r, g, b] = top;
    assert.ok(b > g && g > r && b - r > 60, `the top of the page is ${top}, not the sky`);
    const figures = await page.evaluate(() => Module.figures());
    assert.deepEqual(figures.surface, [width, height], "the game draws at the device's pixel ratio");
  });

  // The phone turned on its side (the same device: a change of the mobile flags would reload
  // the page): the game keeps its portrait surface, letterboxed, and follows back.
  test("keeps the portrait layout letterboxed when the phone turns", async () => {
    const surface = async () => (await page.evaluate(() => Module.figures())).surface;
    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    await page.waitForFunction((h) => Module.figures().surface[1] === h, { timeout: slow },
      phone.width * phone.deviceScaleFactor);
    const [w, h] = await surface();
    assert.ok(w < h, `the game's surface is ${w} x ${h} on a landscape screen`);
    await page.screenshot({ path: join(shots, "web-landscape.png") });
    await page.setViewport(phone);
    await page.waitForFunction((h) => Module.figures().surface[1] === h, { timeout: slow },
      phone.height * phone.deviceScaleFactor);
    assert.deepEqual(await surface(), [phone.width * phone.deviceScaleFactor, phone.height * phone.deviceScaleFactor]);
  });
});

describe("sound", () => {
  // Runs before any other test touches the page.
  test("stays off until the first touch, plays from it and goes quiet on a hidden page", async () => {
    const audio = () => page.evaluate(() => ({ states: bqAudio.contexts.map((c) => c.state), started: bqAudio.started }));
    const audioIs = (what, want) => page.waitForFunction(
      (w) => JSON.stringify(bqAudio.contexts.map((c) => c.state)) === JSON.stringify(w) && bqAudio.started > 0,
      { timeout: slow }, want).catch(async () => assert.fail(`${what}: ${JSON.stringify(await audio())}`));
    // Long enough for the music the game starts with its first frame.
    const shown = await dump(page);
    await until(page, "frames after the first", (d) => d.frame > shown.frame + 30);
    assert.deepEqual(await audio(), { states: [], started: 0 }, "sound before any touch");

    // The player's first touch: on the name field of the character creator.
    await tap(page, "creator.name");
    // One context, running, and the music loop that was waiting for it started.
    await audioIs("after the first touch", ["running"]);

    await setHidden(page, true);
    await audioIs("on a hidden page", ["suspended"]);
    await setHidden(page, false);
    await audioIs("shown again", ["running"]);
  });
});

describe("the wheel", () => {
  // The character creator covers the whole screen and takes every input: a wheel notch there
  // never pinches the camera, Ctrl held or not (over the game view it does: see below).
  test("the wheel over a window covering the screen never pinches", async () => {
    assert.ok((await dump(page)).windows.includes("CharacterCreator"));
    const p = await where(page, "creator.name");
    for (const ctrl of [false, true]) {
      await page.mouse.move(p.x, p.y + 80);
      if (ctrl) await page.keyboard.down("Control");
      await page.mouse.wheel({ deltaY: -100 });
      const { pinching } = await page.evaluate(() => Module.figures());
      if (ctrl) await page.keyboard.up("Control");
      assert.equal(pinching, false, `the wheel pinched under the creator (Ctrl ${ctrl})`);
    }
  });
});

describe("playing with real events", () => {
  test("the name field takes the keyboard's text and the creator starts the game", async () => {
    const first = await dump(page);
    assert.ok(first.windows.includes("CharacterCreator"), `windows: ${first.windows}`);
    await tap(page, "creator.name");
    await page.waitForFunction(() => document.activeElement === document.getElementById("bq-text"),
      { timeout: slow });
    await page.keyboard.type("Ada");
    await until(page, "the typed name", (d) => JSON.stringify(d).includes("Ada"));
    await click(page, "creator.accept");
    await until(page, "the creator closed", (d) => !d.windows.includes("CharacterCreator"));
  });

  test("a wheel notch over the game view pinches the camera", async () => {
    const p = await page.evaluate(() => Module.where("view"));
    await page.mouse.move(p.x, p.y);
    await page.mouse.wheel({ deltaY: -100 });
    assert.equal((await page.evaluate(() => Module.figures())).pinching, true);
    // Its made-up fingers lift once the wheel rests, well before the next test taps.
    await page.waitForFunction(() => !Module.figures().pinching, { timeout: slow });
  });

  // F1 from the game's key map: the HTML panel over the game lists the debug registry.
  test("F1 shows and hides the debug panel", async () => {
    const shown = () => page.evaluate(() => !document.getElementById("bq-debug").hidden);
    await page.keyboard.press("F1");
    assert.ok(await shown(), "F1 showed no panel");
    assert.match(await page.$eval("#bq-debug", (e) => e.textContent), /Debug panel/);
    await page.keyboard.press("F1");
    assert.ok(!(await shown()), "a second F1 left the panel up");
  });

  // A finger and the mouse: each lifts, and the muscle comes with the lift (with remote.json
  // putting off the character's own lifts, the muscle stands still without a tap).
  for (const [how, act] of [["a touch", tap], ["a mouse click", click]]) {
    test(`${how} on the character lifts and adds muscle`, async () => {
      const before = await dump(page);
      await new Promise((r) => setTimeout(r, 1500));
      assert.equal((await dump(page)).muscle, before.muscle, "muscle came without a tap");
      await act(page, "view");
      const lifted = await until(page, "muscle after the tap", (d) => d.muscle > before.muscle);
      assert.ok(lifted.frame > before.frame);
    });
  }

  test("selling and buying with clicks, the shop and the upgrades open and close", async () => {
    await driver(page, "muscle 100000");
    const full = await until(page, "the muscle set", (d) => d.muscle >= 100000);
    await click(page, "sell");
    const sold = await until(page, "money from the sale", (d) => d.money > full.money && d.muscle < full.muscle);
    const nextItem = (d) => d.groups.Weight.items.find((i) => !i.owned);
    const wanted = nextItem(sold);
    assert.ok(wanted && wanted.cost <= sold.money, `the sale buys the next weight: ${JSON.stringify(wanted)}`);
    await click(page, "next.buy");
    await until(page, "the weight bought",
      (d) => d.groups.Weight.items.find((i) => i.id === wanted.id).owned && d.money < sold.money);

    for (const [opener, closer, win] of [["shop.open", "shop.close", "Shop"],
                                         ["upgrades.open", "upgrades.close", "UpgradesPage"]]) {
      await click(page, opener);
      await until(page, `${win} open`, (d) => d.windows.includes(win));
      await page.screenshot({ path: join(shots, `web-${win.toLowerCase()}.png`) });
      await click(page, closer);
      await until(page, `${win} closed`, (d) => !d.windows.includes(win));
    }
  });
});

describe("the page's life", () => {
  test("a hidden page counts nothing down and picks up where it was when shown", async () => {
    await setHidden(page, true);
    const hidden = await dump(page);
    await new Promise((r) => setTimeout(r, 1500));
    const later = await dump(page);
    assert.equal(later.time, hidden.time, "game time moved while hidden");
    assert.equal(later.frame, hidden.frame, "frames ran while hidden");
    await setHidden(page, false);
    await until(page, "frames after showing", (d) => d.time > hidden.time);
  });

  test("the progress survives a reload, a closed tab and a browser restart", async () => {
    const kept = (d) => ({ money: d.money, muscle: d.muscle, weights: d.groups.Weight.items.map((i) => i.owned) });
    // Progress made just before the page goes: a sale, then at once a reload.
    await tap(page, "view");
    const before = await until(page, "muscle to sell", (d) => d.muscle > 0);
    await click(page, "sell");
    const made = kept(await until(page, "the sale", (d) => d.muscle === 0 && d.money > before.money));
    await page.reload({ waitUntil: "load" });
    await firstFrame(page);
    let now = await dump(page);
    assert.deepEqual(kept(now), made, "after a reload");
    assert.ok(!now.windows.includes("CharacterCreator"), "the creator came back after a reload");

    await page.close();
    page = await open(browser, url);
    assert.deepEqual(kept(await dump(page)), made, "after closing the tab");

    await browser.close();
    browser = await launch(profile);
    page = await open(browser, url);
    now = await dump(page);
    assert.deepEqual(kept(now), made, "after a browser restart");
    await page.screenshot({ path: join(shots, "web-after-restart.png") });
  });

  test("after the first visit the game starts with no network", async () => {
    // The service worker has the page's files once it is active and its cache is full.
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.ready;
      const names = await caches.keys();
      if (!r.active || names.length === 0) return false;
      const cache = await caches.open(names[0]);
      return (await cache.keys()).some((q) => q.url.endsWith("brawnquest.data"));
    }, { timeout: slow, polling: 500 });
    network.down = true;
    try {
      await page.reload({ waitUntil: "load" });
      await firstFrame(page);
      assert.ok(!(await dump(page)).windows.includes("CharacterCreator"), "the save is gone offline");
    } finally {
      network.down = false;
    }
  });
});
