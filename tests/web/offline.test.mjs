// Installable and offline: the manifest and its icons, the service worker's cache, a start with
// the network off, and a new version taking over from the old one.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { ROOT, SITE, startServer, launch, ready, toPage } from './lib.mjs';

const SAVE_KEY = 'campus-years/save';
// A copy of the page, so a test can make a new version of it.
const site = mkdtempSync(join(tmpdir(), 'cy-site-'));
let server;
before(async () => {
  cpSync(SITE, site, { recursive: true });
  server = await startServer(site);
});
after(() => {
  server.stop();
  rmSync(site, { recursive: true, force: true });
});

async function tap(page, name) {
  const e = await page.evaluate((n) => cyDebug.element(n), name);
  assert.ok(e && e.visible, `${name} is not shown`);
  const [x, y] = await toPage(page, e.rect[0] + e.rect[2] / 2, e.rect[1] + e.rect[3] / 2);
  await page.touchscreen.tap(x, y);
}

// The page is controlled by the service worker of the version in build.js.
async function controlled(page) {
  await page.evaluate(async () => {
    const until = performance.now() + 60000;
    const cache = `campus-years-${cyBuild.version}`;
    for (;;) {
      const reg = await navigator.serviceWorker.getRegistration();
      const ok = reg && reg.active && reg.active.state === 'activated' && navigator.serviceWorker.controller &&
        (await caches.keys()).includes(cache);
      if (ok) return;
      if (performance.now() > until) throw new Error('the service worker did not take the page');
      await new Promise((r) => setTimeout(r, 100));
    }
  });
}

test('the manifest names the game, upright, with every icon it lists', async () => {
  const manifest = JSON.parse(readFileSync(join(SITE, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, '大学四年');
  assert.equal(manifest.orientation, 'portrait');
  assert.match(manifest.theme_color, /^#[0-9A-F]{6}$/i);
  const sizes = new Set(manifest.icons.filter((i) => i.type === 'image/png').map((i) => `${i.purpose} ${i.sizes}`));
  for (const want of ['any 192x192', 'any 512x512', 'maskable 192x192', 'maskable 512x512']) assert.ok(sizes.has(want), want);
  for (const icon of manifest.icons) {
    const png = icon.type === 'image/png' && readFileSync(join(SITE, icon.src));
    if (!png) continue;
    // PNG header: width and height at bytes 16 and 20.
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
  }
});

test('after the first visit the game starts and plays with the network off, the save intact', async () => {
  const b = await launch();
  try {
    const page = b.context.pages()[0];
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(server.url);
    await ready(page);
    await controlled(page);
    await page.waitForFunction(() => document.querySelector('link[rel=manifest]'));
    await tap(page, 'StartButton');
    await page.waitForFunction(() => cyDebug.screen() === 1);
    await page.waitForFunction((k) => localStorage.getItem(k), SAVE_KEY);
    const saved = await page.evaluate((k) => localStorage.getItem(k), SAVE_KEY);

    await b.context.setOffline(true);
    await page.reload();
    await ready(page);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), SAVE_KEY), saved);
    // Continue takes up the stored game; its screen draws with its pictures from the cache.
    await tap(page, 'LoadButton');
    const scene = JSON.parse(saved).scenenum;
    await page.waitForFunction((n) => cyDebug.screen() === n, scene);
    const bg = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => e.name.includes('/data/art/bg/')).map((e) => e.name));
    assert.ok(bg.length > 0);
    assert.deepEqual(errors, []);
    assert.equal(await page.evaluate(() => document.getElementById('message').style.display), '');
  } finally {
    await b.close();
  }
});

test('after a first visit every clip is kept, fetched only once the game is up: offline, a place never visited plays its music', async () => {
  const b = await launch();
  try {
    const page = b.context.pages()[0];
    await page.goto(server.url);
    await ready(page);
    await controlled(page);
    // No tap: the page itself has played, so fetched, no clip.
    const keeping = await page.waitForFunction(() => { const k = cyDebug.music().keeping; return k.done && k; })
      .then((h) => h.jsonValue());
    const clips = await page.evaluate(() => cyAssets.filter((a) => a.startsWith('gen/music/') && a.endsWith('.ogg')));
    assert.equal(keeping.total, clips.length);
    const timing = await page.evaluate(() => ({
      first: cyDebug.firstFrameMs(), screens: performance.getEntriesByName('cy-screens')[0].startTime,
    }));
    assert.ok(keeping.startedAt > timing.screens && timing.screens > timing.first, JSON.stringify({ keeping, timing }));
    const cached = await page.evaluate(() => caches.open(`campus-years-${cyBuild.version}`).then((c) => c.keys())
      .then((ks) => ks.map((k) => new URL(k.url).pathname.slice(1)).filter((k) => k.startsWith('gen/music/'))));
    assert.deepEqual(cached.sort(), clips.sort());  // only the format this browser plays
    assert.equal(await page.evaluate(() => cyDebug.music().fetches), 0);

    // Offline, Continue into the lake, never visited: its clip plays from the cache.
    await b.context.setOffline(true);
    await page.evaluate((k) => localStorage.setItem(k, JSON.stringify({ scenenum: 8, time: 5, music: 1 })), SAVE_KEY);
    await page.reload();
    await ready(page);
    await tap(page, 'LoadButton');
    await page.waitForFunction(() => cyDebug.screen() === 8);
    const s = await page.waitForFunction(() => { const m = cyDebug.music(); return m.playing && m; }).then((h) => h.jsonValue());
    assert.equal(s.clip, 'gen/music/lake.ogg');
    assert.equal(s.file, 'gen/music/lake.ogg');
  } finally {
    await b.close();
  }
});

test('a new version replaces the old one at the next start, its old cache dropped', async () => {
  const b = await launch();
  try {
    const page = b.context.pages()[0];
    await page.goto(server.url);
    await ready(page);
    await controlled(page);
    const old = await page.evaluate(() => cyBuild.version);
    const keptRound = () => page.waitForFunction(() => { const k = cyDebug.music().keeping; return (k.done || k.failed) && k; })
      .then((h) => h.jsonValue());
    assert.equal((await keptRound()).failed, '');
    // From here no clip can be downloaded: the new version has to take the unchanged ones over.
    await b.context.route('**/gen/music/**', (r) => r.abort());

    // A changed file makes a new version: the build's last two steps run again.
    writeFileSync(join(site, 'page.js'), readFileSync(join(site, 'page.js'), 'utf8') + '\nwindow.cyNewer = true;\n');
    execFileSync('/usr/bin/python3', [join(ROOT, 'web/precache.py'), site, join(ROOT, 'web/sw.js')]);
    execFileSync('/usr/bin/python3', [join(ROOT, 'web/compress.py'), site]);

    // This start still runs the old version from its cache, and finds the new one waiting.
    await page.reload();
    await page.waitForFunction((v) => window.cyBuild && cyBuild.version !== v && window.cyNewer === true && window.cyDebug && cyDebug.ready(),
      old);
    await controlled(page);
    const again = await keptRound();
    assert.ok(again.done && again.kept === again.total, JSON.stringify(again));
    const keys = await page.evaluate(() => caches.keys());
    assert.deepEqual(keys, [`campus-years-${await page.evaluate(() => cyBuild.version)}`]);
  } finally {
    await b.close();
  }
});
