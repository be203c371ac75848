// The service worker: every file of this version in one cache, so the game starts without a
// network after the first visit. CY_VERSION and CY_FILES are written above by precache.py.
// A new version fills its own cache while the old one keeps serving; the page switches to it
// at the next start (before the game runs), and the old cache is dropped then.
'use strict';

const CACHE = `campus-years-${self.CY_VERSION}`;
// Music is large: kept once played, not fetched ahead.
const KEPT_WHEN_FETCHED = /\/gen\/music\//;

self.addEventListener('install', (ev) => {
  ev.waitUntil(caches.open(CACHE).then((c) => c.addAll(self.CY_FILES.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (ev) => {
  ev.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('campus-years-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (ev) => {
  if (ev.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (ev) => {
  const req = ev.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin) return;
  ev.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(req, { ignoreSearch: true });
    if (hit) return hit;
    const resp = await fetch(req);
    if (resp.ok && resp.status === 200 && KEPT_WHEN_FETCHED.test(url.pathname)) cache.put(req, resp.clone());
    return resp;
  })());
});
