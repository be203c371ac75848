// The page around the game, as on a phone: the background edge to edge, the rotate hint, the
// system back gesture, and the music (fetched once, looped at its loop point, refusals).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { ROOT, startServer, launch, ready, toPage } from './lib.mjs';

const SAVE_KEY = 'campus-years/save';
let server;
before(async () => { server = await startServer(); });
after(() => server.stop());

async function tap(page, name) {
  const e = await page.evaluate((n) => cyDebug.element(n), name);
  assert.ok(e && e.visible, `${name} is not shown on screen ${await page.evaluate(() => cyDebug.screen())}`);
  const [x, y] = await toPage(page, e.rect[0] + e.rect[2] / 2, e.rect[1] + e.rect[3] / 2);
  await page.touchscreen.tap(x, y);
}
const waitScreen = (page, n) => page.waitForFunction((n) => cyDebug.screen() === n, n);

// A page whose save holds the given keys (written once, before the first load).
async function openWithSave(b, save) {
  const page = b.context.pages()[0];
  await page.goto(`${server.url}icons/icon.svg`);  // where the player came from
  await page.addInitScript(`if (!sessionStorage.getItem('seeded')) { sessionStorage.setItem('seeded', '1');
    localStorage.setItem(${JSON.stringify(SAVE_KEY)}, ${JSON.stringify(JSON.stringify(save))}); }`);
  await page.goto(server.url);
  await ready(page);
  return page;
}

test('the background reaches every edge of a tall phone; a phone on its side is asked to turn', async () => {
  const b = await launch();
  try {
    const page = b.context.pages()[0];
    await page.goto(server.url);
    await ready(page);
    // 390x844: the layout leaves 75 px above and below; the art fills them (no dark bars) once
    // the title's picture is in.
    await page.evaluate(() => {
      window.cyEdges = () => {
        const c = document.getElementById('screen');
        const g = c.getContext('2d');
        return [2, c.height - 3].map((y) => Array.from(g.getImageData(Math.floor(c.width / 2), y, 1, 1).data.slice(0, 3)).join());
      };
    });
    const BAR = [0x23, 0x25, 0x42].join();
    await page.waitForFunction((bar) => !cyEdges().includes(bar), BAR).catch(() => {});
    for (const px of await page.evaluate(() => cyEdges())) assert.notEqual(px, BAR, `a letterbox bar at ${px}`);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display), 'none');

    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
    assert.match(await page.textContent('#rotate'), /请把手机竖过来/);
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('rotate')).display === 'none');
  } finally {
    await b.close();
  }
});

// What a tall phone shows above and below the layout: the background's own art past the layout
// (each background is drawn taller than it), never a mirrored copy; the stat bar up to the top.
test('a tall phone shows the art past the layout, not a mirrored copy, and the stat bar up to the top', async () => {
  const b = await launch();
  try {
    const page = b.context.pages()[0];
    await page.goto(server.url);
    await ready(page);
    assert.ok(await page.evaluate(() => cyDebug.runScript('set time 8\nset kaixueshijian1 1\nopen 5\nframe 2\n',
      { name: 'bands.play' })));
    await page.waitForFunction(() => !cyDebug.scriptResult().running);
    assert.equal(await page.evaluate(() => cyDebug.screen()), 5);
    // The town map drawn by itself at layout scale, and the page's canvas, at the same layout
    // points: the street and the homes under the layout, the stat bar above it.
    await page.evaluate(async () => {
      const img = new Image();
      img.src = 'data/art/bg/town_map.svg';
      await img.decode();
      const ref = document.createElement('canvas');
      ref.width = 720;
      ref.height = Math.round(720 * img.naturalHeight / img.naturalWidth);
      ref.getContext('2d').drawImage(img, 0, 0, 720, ref.height);
      const bleed = (ref.height - 1280) / 2;
      window.cyBands = (points) => {
        const c = document.getElementById('screen'), r = c.getBoundingClientRect(), dpr = devicePixelRatio;
        return points.map(([x, y, want]) => {
          const [cx, cy] = cyPage.toClient(x + 0.5, y + 0.5);
          const got = Array.from(c.getContext('2d').getImageData(Math.floor((cx - r.left) * dpr),
            Math.floor((cy - r.top) * dpr), 1, 1).data.slice(0, 3));
          const art = want || Array.from(ref.getContext('2d').getImageData(x, y + bleed, 1, 1).data.slice(0, 3));
          return { x, y, got, art, near: got.every((v, i) => Math.abs(v - art[i]) <= 10) };
        });
      };
    });
    const night = [0x3B, 0x3F, 0x6B];
    const points = [[30, 1300], [360, 1300], [690, 1300], [100, 1410], [540, 1352], [360, -70, night], [20, -20, night]];
    const bands = () => page.evaluate((p) => cyBands(p), points);
    await page.waitForFunction((p) => cyBands(p).every((s) => s.near), points).catch(() => {});
    for (const s of await bands()) assert.ok(s.near, `at ${s.x},${s.y} the page shows ${s.got}, the art ${s.art}`);
  } finally {
    await b.close();
  }
});

test('a page zoomed by the player still sends each tap to the button under it; the canvas keeps its gestures', async () => {
  const b = await launch();
  try {
    const page = b.context.pages()[0];
    await page.goto(server.url);
    await ready(page);
    // Double taps and pinches on the game are the game's: the canvas takes them from the browser.
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).touchAction), 'none');
    const size = () => page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
    const before = await size();
    const cdp = await b.context.newCDPSession(page);
    await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 2 });
    await page.waitForFunction(() => window.visualViewport.scale === 2);
    // The layout stays laid out on the page, not on the zoomed part of it.
    assert.deepEqual(await size(), before);
    await tap(page, 'StartButton');
    await waitScreen(page, 1);
  } finally {
    await b.close();
  }
});

test('the back gesture closes a message, then goes back a screen at a time, then leaves the page', async () => {
  const b = await launch();
  try {
    const page = await openWithSave(b, { scenenum: 10, money: 100, time: 5 });
    await tap(page, 'LoadButton');
    await waitScreen(page, 10);
    await tap(page, 'LingqubuzhuButton');
    await page.waitForFunction(() => cyDebug.element('ShijianPanel').visible);
    const back = () => page.evaluate(() => history.back());

    await back();
    await page.waitForFunction(() => !cyDebug.element('ShijianPanel').visible);
    assert.equal(await page.evaluate(() => cyDebug.screen()), 10);
    await back();
    await waitScreen(page, 5);  // the bank's way back: the town map
    await back();
    await waitScreen(page, 4);  // the town map's way home: the dorm
    // The dorm has no way back: the gesture leaves the page as it would anywhere.
    await back();
    await page.waitForURL(/icon\.svg$/);
  } finally {
    await b.close();
  }
});

// The loop length each score declares: bars x beats of the time signature, at its tempo.
function scoreLoops() {
  const out = {};
  for (const f of readdirSync(join(ROOT, 'data', 'music')).filter((f) => f.endsWith('.score'))) {
    const text = readFileSync(join(ROOT, 'data', 'music', f), 'utf8');
    const num = (re) => Number(re.exec(text)[1]);
    const [beats, unit] = /^time (\d+)\/(\d+)/m.exec(text).slice(1).map(Number);
    out[`gen/music/${f.replace(/\.score$/, '')}`] = num(/^bars (\d+)/m) * beats * (4 / unit) * 60 / num(/^tempo (\d+)/m);
  }
  return out;
}

test('music: each clip fetched once and looped at its loop point, however often the places change', async () => {
  const b = await launch();
  try {
    const page = b.context.pages()[0];
    const requests = new Map();
    page.on('request', (r) => {
      const m = /gen\/music\/(\w+\.\w+)$/.exec(r.url());
      if (m) requests.set(m[1], (requests.get(m[1]) || 0) + 1);
    });
    await page.goto(server.url);
    await ready(page);
    await page.touchscreen.tap(5, 5);  // the tap that lets sound start
    const clips = await page.evaluate(() => cyAssets.filter((a) => a.startsWith('gen/music/') && a.endsWith('.ogg')));
    const scores = scoreLoops();
    assert.deepEqual(clips.map((c) => c.replace(/\.ogg$/, '')).sort(), Object.keys(scores).sort());
    for (let round = 0; round < 3; ++round) {
      for (const clip of clips) {
        await page.evaluate((c) => cyPage.music(c, true), clip);
        const s = await page.waitForFunction((c) => { const s = cyDebug.music(); return s.playing && s.clip === c && s; },
          clip).then((h) => h.jsonValue());
        const loop = scores[clip.replace(/\.ogg$/, '')];
        assert.ok(Math.abs(await page.evaluate((c) => cyLoops[c.replace(/\.ogg$/, '')], clip) - loop) < 0.001,
          `${clip}: the page's loop length is not the score's ${loop} s`);
        // The loop is the score's length: the rendered reverb tail is no part of it.
        assert.ok(Math.abs(s.duration - loop) < 0.05 || Math.abs(s.loopEnd - s.loopStart - loop) < 0.001,
          `${clip}: loop ${loop} s, buffer ${s.duration} s, loop points ${s.loopStart}-${s.loopEnd}`);
        assert.ok(s.decodedKept <= 2, `${s.decodedKept} decoded clips kept`);
      }
    }
    for (const clip of clips) assert.equal(requests.get(clip.split('/').pop()), 1, clip);
  } finally {
    await b.close();
  }
});

test('only NotAllowedError counts as a refusal of sound; after one the next tap tries again', async () => {
  const b = await launch();
  try {
    const page = b.context.pages()[0];
    // The page's audio context, kept where the test can suspend it; its resume fails on demand.
    await page.addInitScript(() => {
      const Base = window.AudioContext;
      window.AudioContext = class extends Base {
        constructor(...args) {
          super(...args);
          window.cyAudio = this;
        }
        resume() {
          const e = window.cyRefuseWith;
          return e ? Promise.reject(new DOMException('refused in the test', e)) : super.resume();
        }
      };
    });
    await page.goto(server.url);
    await ready(page);
    await page.touchscreen.tap(5, 5);
    await page.waitForFunction(() => cyDebug.music().playing, null);
    const state = () => page.evaluate(() => cyDebug.music());
    for (const [name, refused] of [['AbortError', false], ['NotAllowedError', true]]) {
      const resumes = await page.evaluate((n) => { window.cyRefuseWith = n; return cyAudio.suspend().then(() => cyDebug.music().resumes); }, name);
      await page.touchscreen.tap(5, 5);
      await page.waitForFunction((r) => cyDebug.music().resumes > r, resumes);  // the tap's resume answered
      const s = await state();
      assert.equal(s.refused, refused, `${name}: ${JSON.stringify(s)}`);
      assert.equal(s.unlocked, !refused, name);
    }
    await page.evaluate(() => { window.cyRefuseWith = ''; });
    await page.touchscreen.tap(5, 5);
    await page.waitForFunction(() => cyDebug.music().playing, null);
  } finally {
    await b.close();
  }
});

test('the sound settings reach the page: the volume on its gain, a refusal sounds and buzzes, the buzz can be switched off', async () => {
  const b = await launch();
  try {
    const page = await openWithSave(b, { scenenum: 24, power: 0, money: 1000, shetuanjucan: 1, time: 5, music: 1,
      '~side': { 'settings.volume': 2 } });
    await page.evaluate(() => { window.cyBuzzes = []; navigator.vibrate = (ms) => { cyBuzzes.push(ms); return true; }; });
    await tap(page, 'LoadButton');  // also the tap that lets sound start
    await waitScreen(page, 24);
    await page.waitForFunction(() => cyDebug.music().volume === 0.25);
    const refuse = async () => {
      const before = await page.evaluate(() => cyDebug.music().cues);
      await tap(page, 'ShetuanjucanButton');  // too tired: refused
      await page.waitForFunction(() => cyDebug.element('MeijingleText').visible);
      await page.waitForFunction((n) => cyDebug.music().cues > n, before);  // its sound
      await page.touchscreen.tap(5, 400);  // closes the message
      await page.waitForFunction(() => !cyDebug.element('MeijingleText').visible);
    };
    await refuse();
    assert.equal(await page.evaluate(() => cyBuzzes.length), 1);

    await tap(page, 'ShezhiButton');
    await waitScreen(page, 28);
    await tap(page, 'VibrateButton');  // offered: this browser can buzz
    await page.waitForFunction(() => cyDebug.element('VibrateText').text === '拒绝时振动：关');
    await page.waitForFunction((k) => JSON.parse(localStorage.getItem(k))['~side']['settings.vibrate'] === 0, SAVE_KEY);
    const saved = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), SAVE_KEY));
    assert.ok(!Object.keys(saved).some((k) => k.startsWith('settings')), 'a setting among the keys');
    await tap(page, 'FanhuiButton');
    await waitScreen(page, 24);
    await refuse();
    assert.equal(await page.evaluate(() => cyBuzzes.length), 1);
  } finally {
    await b.close();
  }
});

test('typing an amount writes nothing to the console', async () => {
  const b = await launch();
  try {
    const page = await openWithSave(b, { scenenum: 10, money: 100, time: 5 });
    const lines = [];
    page.on('console', (m) => lines.push(`${m.type()}: ${m.text()}`));
    await tap(page, 'LoadButton');
    await waitScreen(page, 10);
    await tap(page, 'CunqianButton');
    await page.waitForFunction(() => cyDebug.element('Cunkuanjine').visible);
    await tap(page, 'Cunkuanjine');
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'field');
    await page.keyboard.type('4321');
    await page.waitForFunction(() => cyDebug.element('Cunkuanjine').text === '4321');
    assert.deepEqual(lines, []);
  } finally {
    await b.close();
  }
});

test('a long press on an action button shows its card, by mouse and by touch; the release and the next tap do nothing else', async () => {
  const b = await launch();
  try {
    const page = await openWithSave(b, { scenenum: 22, power: 5, money: 5000, time: 8 });
    await tap(page, 'LoadButton');
    await waitScreen(page, 22);
    // Every tap so far taken, and two frames more: the frame of a click has run.
    const settled = async () => {
      await page.waitForFunction(() => cyDebug.inputPending() === 0);
      const t = await page.evaluate(() => cyDebug.ticks());
      await page.waitForFunction((t) => cyDebug.ticks() >= t, t + 2);
    };
    const swim = await page.evaluate(() => cyDebug.element('YouyongButton'));
    const [x, y] = await toPage(page, swim.rect[0] + swim.rect[2] / 2, swim.rect[1] + swim.rect[3] / 2);
    const cdp = await b.context.newCDPSession(page);
    const holds = {
      async mouse(ms) {
        await page.mouse.move(x, y);
        await page.mouse.down();
        await page.waitForTimeout(ms);  // the player's finger on the button
        await page.waitForFunction(() => cyDebug.card() === 'YouyongButton');
        await page.mouse.up();
      },
      async touch(ms) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
        await page.waitForTimeout(ms);
        await page.waitForFunction(() => cyDebug.card() === 'YouyongButton');
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      },
    };
    for (const [how, hold] of Object.entries(holds)) {
      await hold(650);
      await settled();
      assert.equal(await page.evaluate(() => cyDebug.card()), 'YouyongButton', how);
      assert.equal(await page.evaluate(() => cyDebug.element('YouyongText').visible), false, `${how}: the release swam`);
      assert.equal(await page.evaluate(() => cyDebug.key('money')), 5000, how);
      // The next tap, on another button, only closes the card.
      await tap(page, 'JianshenButton');
      await settled();
      await page.waitForFunction(() => cyDebug.card() === '');
      assert.equal(await page.evaluate(() => cyDebug.element('JianshenText').visible), false, `${how}: the closing tap worked out`);
      assert.equal(await page.evaluate(() => cyDebug.key('power')), 5, how);
    }
    // A tap swims, as before.
    await tap(page, 'YouyongButton');
    await page.waitForFunction(() => cyDebug.element('YouyongText').visible);
    assert.equal(await page.evaluate(() => cyDebug.key('money')), 4900);
  } finally {
    await b.close();
  }
});
