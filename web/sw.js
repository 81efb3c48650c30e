// The offline cache: the page's files are kept on the first visit and served from the cache
// afterwards, so the game starts with no network. The build names the cache after the files'
// contents (cmake/stamp_service_worker.cmake): a new build is a new sw.js, which fetches the new
// files past the browser's HTTP cache and drops the old cache once it takes over.
"use strict";

const CACHE = "brawnquest-dev";
const FILES = ["./", "index.html", "page.css", "page.js", "brawnquest.js", "brawnquest.wasm", "brawnquest.data",
               "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (event) => {
  const fresh = FILES.map((f) => new Request(f, { cache: "reload" }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  // The remote settings are always asked for afresh; offline they are simply absent.
  if (url.pathname.endsWith("/remote.json")) return;
  // The game's files from the cache (the network fills it where it misses).
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(event.request, copy));
      }
      return response;
    })));
});
