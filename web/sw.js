// The service worker: every file of this version in one cache, so the game starts without a
// network after the first visit. CY_VERSION, CY_FILES and CY_MUSIC are written above by
// precache.py. A new version fills its own cache while the old one keeps serving; the page
// switches to it at the next start (before the game runs), and the old cache is dropped then.
// Music is large: not fetched at install. A clip is kept once played, and the page asks for the
// rest one at a time once the game is up (cyPage.keepMusic), so every place plays offline.
'use strict';

const CACHE = `campus-years-${self.CY_VERSION}`;
const MUSIC = /\/gen\/music\//;
// Each kept clip carries the hash of its content, so a new version takes over an unchanged clip
// from the old cache instead of downloading it again.
const HASH = 'x-cy-content';

function musicPath(url) { return new URL(url, self.location.href).pathname.replace(/^.*?\/gen\/music\//, 'gen/music/'); }

async function carryMusicOver(cache) {
  const older = (await caches.keys()).filter((k) => k.startsWith('campus-years-') && k !== CACHE);
  for (const name of older) {
    const old = await caches.open(name);
    for (const req of await old.keys()) {
      if (!MUSIC.test(new URL(req.url).pathname)) continue;
      const resp = await old.match(req);
      const want = self.CY_MUSIC[musicPath(req.url)];
      if (resp && want && resp.headers.get(HASH) === want && !(await cache.match(req))) await cache.put(req, resp);
    }
  }
}

self.addEventListener('install', (ev) => {
  ev.waitUntil(caches.open(CACHE).then(async (c) => {
    await c.addAll(self.CY_FILES.map((f) => new Request(f, { cache: 'reload' })));
    await carryMusicOver(c).catch(() => {});  // what is not carried over is fetched again
  }));
});

self.addEventListener('activate', (ev) => {
  ev.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('campus-years-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// A clip from the cache, else from the network into the cache; one download per clip at a time,
// whether the game plays it or the page keeps it ahead.
const fetching = new Map();
async function clip(req) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(req, { ignoreSearch: true });
  if (hit) return hit;
  const url = new URL(req.url || req, self.location.href).href;
  let p = fetching.get(url);
  if (!p) {
    p = (async () => {
      const resp = await fetch(url);
      if (!resp.ok || resp.status !== 200) return resp;
      const headers = new Headers(resp.headers);
      const hash = self.CY_MUSIC[musicPath(url)];
      if (hash) headers.set(HASH, hash);
      const kept = new Response(await resp.blob(), { status: 200, statusText: resp.statusText, headers });
      await cache.put(url, kept.clone());
      return kept;
    })();
    fetching.set(url, p);
    p.finally(() => fetching.delete(url)).catch(() => {});
  }
  return (await p).clone();
}

self.addEventListener('message', (ev) => {
  if (ev.data === 'take-over') self.skipWaiting();
  // {keep: 'gen/music/NAME.ogg'} with a port: answered with {kept: true} once the clip is in
  // the cache, {kept: false} when it cannot be had now.
  if (ev.data && typeof ev.data.keep === 'string' && ev.ports[0] && MUSIC.test(`/${ev.data.keep}`)) {
    const port = ev.ports[0];
    ev.waitUntil(clip(new Request(ev.data.keep))
      .then((r) => port.postMessage({ kept: r.ok }), () => port.postMessage({ kept: false })));
  }
});

self.addEventListener('fetch', (ev) => {
  const req = ev.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin) return;
  if (MUSIC.test(url.pathname)) {
    ev.respondWith(clip(req));
    return;
  }
  ev.respondWith((async () => {
    const hit = await (await caches.open(CACHE)).match(req, { ignoreSearch: true });
    return hit || fetch(req);
  })());
});
