// The browser build in the three engines: the scenario scripts and a whole game played by the
// page's own frame loop, and the page's checks (taps, the keyboard field, reload and Continue)
// in each engine that lets a test do them. CY_ENGINES=chromium,firefox,webkit picks engines.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative, posix } from 'node:path';
import { ROOT, startServer } from './lib.mjs';
import { enginesHere, waitFor, layoutToPage } from './engines.mjs';

const SCRIPTS = join(ROOT, 'tests', 'scripts');
const FULL_GAME = join(SCRIPTS, 'story', 'full_game.play');

function scripts(dir) {
  return readdirSync(dir).sort().flatMap((f) => {
    const p = join(dir, f);
    return statSync(p).isDirectory() ? scripts(p) : f.endsWith('.play') ? [p] : [];
  });
}

// The files a script includes, and those they include, by the path the runner makes of each
// (the including file's folder joined with the include's path), read from under `base`.
function includedFiles(name, text, base, files = {}) {
  for (const line of text.split('\n')) {
    const m = /^\s*include\s+(?:"((?:[^"\\]|\\.)*)"|(\S+))\s*$/.exec(line);
    if (!m) continue;
    const path = posix.normalize(posix.join(posix.dirname(name), m[1] !== undefined ? m[1].replace(/\\(.)/g, '$1') : m[2]));
    if (path in files) continue;
    files[path] = readFileSync(join(base, path), 'utf8');
    includedFiles(path, files[path], base, files);
  }
  return files;
}

let server;
before(async () => { server = await startServer(); });
after(() => server.stop());

// A fresh page of the game with an empty save, drawn once.
async function freshPage(tab) {
  await tab.goto(server.url);
  await waitFor(tab, () => window.cyDebug && cyDebug.ready(), null, { what: 'the first frame' });
  await tab.evaluate(() => localStorage.clear());
  await tab.reload();
  await waitFor(tab, () => window.cyDebug && cyDebug.ready(), null, { what: 'the first frame' });
}

// Plays a .play file in the page; {status, out, err} as the native runner gives them.
async function play(tab, file, { pageStore = false, perFrame = 240, timeout = 240000 } = {}) {
  const text = readFileSync(file, 'utf8');
  const name = relative(ROOT, file);
  const files = includedFiles(name, text, ROOT);
  assert.ok(await tab.evaluate(([t, o]) => cyDebug.runScript(t, o), [text, { name, pageStore, perFrame, files }]),
    `${tab.engine}: the page took no script`);
  return waitFor(tab, () => { const s = cyDebug.scriptResult(); return s && !s.running && s; }, null,
    { timeout, what: `${name} to end` });
}

const screen = (tab) => tab.evaluate(() => cyDebug.screen());
const key = (tab, name) => tab.evaluate((n) => cyDebug.key(n), name);
const waitScreen = (tab, n) => waitFor(tab, (n) => cyDebug.screen() === n, n, { what: `screen ${n}` });

async function tap(tab, name) {
  const e = await tab.evaluate((n) => cyDebug.element(n), name);
  assert.ok(e && e.visible, `${tab.engine}: ${name} is not shown on screen ${await screen(tab)}`);
  const [x, y] = await layoutToPage(tab, e.rect[0] + e.rect[2] / 2, e.rect[1] + e.rect[3] / 2);
  await tab.tap(x, y);
}

const SAVE_KEY = 'campus-years/save';
const stored = (tab) => tab.evaluate((k) => localStorage.getItem(k), SAVE_KEY);
const saveState = (tab) => tab.evaluate(() => cyDebug.saveState());
const notice = (tab) => tab.evaluate(() => cyDebug.notice());
// The state the two-tabs notice shows ('elsewhere', 'taken-over'), '' when it is not up.
function shownTabsNotice() {
  const e = document.getElementById('tabs');
  return e && getComputedStyle(e).display !== 'none' ? e.dataset.state : '';
}
const tabsNotice = (tab) => tab.evaluate(shownTabsNotice);

// Plays a few lines on the page's save and waits for their end.
async function playLines(tab, text) {
  assert.ok(await tab.evaluate(([t]) => cyDebug.runScript(t, { name: 'lines.play', pageStore: true }), [text]));
  const r = await waitFor(tab, () => { const s = cyDebug.scriptResult(); return s && !s.running && s; });
  assert.equal(r.status, 0, r.err);
}

// Fills the page's storage with other keys until not one more character fits.
function fillStorage() {
  let n = 0;
  for (let size = 1 << 20; size >= 1;) {
    try {
      localStorage.setItem('cy-fill-' + n, 'x'.repeat(size));
      n++;
    } catch (e) {
      size >>= 1;
    }
  }
  return n;
}
function emptyFiller() {
  for (const k of Object.keys(localStorage)) if (k.startsWith('cy-fill-')) localStorage.removeItem(k);
}

// Takes the game over in a tab that shows it is open elsewhere, by tapping the notice's button.
async function tapTakeOver(tab) {
  const [x, y] = await tab.evaluate(() => {
    const r = document.querySelector('#tabs button').getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  await tab.tap(x, y);
}

for (const engine of enginesHere()) {
  describe(engine.name, { skip: !engine.here && process.env.CI !== 'true' && `${engine.name} is not installed` }, () => {
    let driver, tab;
    before(async () => {
      assert.ok(engine.here, `${engine.name} is not installed (CI installs every engine)`);
      driver = await engine.start();
      tab = await driver.newTab();
      await freshPage(tab);
    });
    after(async () => { if (driver) await driver.close(); });

    test('every scenario script holds in the page as in the headless runner', async () => {
      // One after the other inside the page, without a round trip to the driver between them.
      const list = scripts(SCRIPTS).filter((f) => f !== FULL_GAME)
        .map((f) => ({ name: relative(SCRIPTS, f), text: readFileSync(f, 'utf8') }))
        .map((s) => ({ ...s, files: includedFiles(s.name, s.text, SCRIPTS) }));
      await tab.evaluate((list) => {
        window.cyAll = null;
        (async () => {
          const out = [];
          for (const s of list) {
            cyDebug.runScript(s.text, { name: s.name, perFrame: 240, files: s.files });
            while (cyDebug.scriptResult().running) await new Promise((r) => setTimeout(r, 5));
            out.push({ name: s.name, ...cyDebug.scriptResult() });
          }
          window.cyAll = out;
        })();
        return true;
      }, list);
      const results = await waitFor(tab, () => window.cyAll, null, { timeout: 240000, what: 'the scripts to end' });
      assert.equal(results.length, list.length);
      // A script's own output (describe, dump) comes before its last line.
      const failed = results.filter((r) => r.status !== 0 || !/(^|\n)ok: \d+ expectations\n$/.test(r.out))
        .map((r) => `${r.name}: ${r.status} ${r.err}`);
      assert.deepEqual(failed, []);
      // describe prints what the headless runner prints.
      const read = results.find((r) => r.name === 'town/training_lines.play');
      assert.match(read.out, /\nbutton \| MingshifudaoButton \| 名师辅导 \| "体力-1 金钱-200\\n技能\+2 心情-1 · 时好时坏" \| unavailable: 需200元\n/);
    });

    test('script errors are reported with the file and line, as the headless runner does', async () => {
      const cases = [
        ['expect screen 0\nfly away\n', 2, /^t\.play:2: unknown command "fly"\n$/],
        ['click StartButton\nexpect screen 4\n', 1, /^t\.play:2: expected screen 4, found 1\n$/],
      ];
      for (const [text, status, err] of cases) {
        await tab.evaluate(([t]) => cyDebug.runScript(t, { name: 't.play' }), [text]);
        const r = await waitFor(tab, () => { const s = cyDebug.scriptResult(); return s && !s.running && s; });
        assert.equal(r.status, status, text);
        assert.match(r.err, err);
        assert.equal(r.out, '');
      }
    });

    test('a whole game from the title to the ending, then reload and Continue', async () => {
      await freshPage(tab);
      const r = await play(tab, FULL_GAME, { pageStore: true });
      assert.deepEqual(r, { running: false, status: 0, out: 'ok: 7015 expectations\n', err: '' });
      assert.equal(await screen(tab), 0);
      // The ending hands the dorm of the last turn to Continue, from the page's save.
      await tab.reload();
      await waitFor(tab, () => window.cyDebug && cyDebug.ready(), null, { what: 'the first frame' });
      await tap(tab, 'LoadButton');
      await waitScreen(tab, 4);
      for (const [k, v] of [['tech', 388], ['meili', 18], ['money', 1500], ['time', 96]]) {
        assert.equal(await key(tab, k), v, `${k} after Continue`);
      }
    });

    // The bank's deposit field, empty and focused by the player's own tap; the keys come at once.
    async function depositField() {
      // A script sets the bank up; the player's own taps and keys take over from there.
      const setup = 'set money 3000\nset cunkuan 0\nopen 10\nclick CunqianButton\nexpect visible Cunkuanjine\n';
      await tab.evaluate(([t]) => cyDebug.runScript(t, { name: 'bank.play' }), [setup]);
      const r = await waitFor(tab, () => { const s = cyDebug.scriptResult(); return s && !s.running && s; });
      assert.equal(r.status, 0, r.err);
      await tap(tab, 'Cunkuanjine');
      await waitFor(tab, () => document.activeElement && document.activeElement.id === 'field', null,
        { what: 'the field to take the focus' });
    }
    // Every event the page queued is in the game: its field shows what the page's field shows.
    const fieldSettled = (tab) => waitFor(tab, () => cyPage.pendingEvents() === 0 &&
      cyDebug.element('Cunkuanjine').text === document.getElementById('field').value, null,
    { what: 'the field to settle' });
    const fieldText = (tab) => tab.evaluate(() => [cyDebug.element('Cunkuanjine').text, document.getElementById('field').value]);

    test(`the amount field takes typed digits (${engine.touch ? 'touch' : 'mouse'})`, async () => {
      await freshPage(tab);
      await depositField();
      assert.deepEqual(await tab.evaluate(() => {
        const f = document.getElementById('field');
        return { mode: f.inputMode, pattern: f.getAttribute('pattern') };
      }), { mode: 'numeric', pattern: '[0-9]*' });
      await tab.type('12a3');
      await waitFor(tab, () => cyDebug.element('Cunkuanjine').text === '123', null, { what: 'the typed digits' });
      await tab.press('Backspace');
      await waitFor(tab, () => cyDebug.element('Cunkuanjine').text === '12', null, { what: 'the deleted digit' });
      await tab.press('Enter');
      await waitFor(tab, () => document.activeElement.id !== 'field', null, { what: 'the field to close' });
      await tap(tab, 'Queding1Button');
      await waitFor(tab, () => cyDebug.key('cunkuan') === 12, null, { what: 'the deposit' });
      assert.equal(await key(tab, 'money'), 2988);
    });

    test('keys typed in one burst are each taken or refused as if typed one at a time', async () => {
      // Typed right after the tap, with no pause: the keys can come before the game's frame
      // that takes the press. A paste (or an input method's commit) is taken or refused whole.
      const cases = [
        { keys: '12a3', then: '123' },
        { keys: '7x89', then: '789' },
        { keys: '5.5', then: '55' },
        { paste: '4a', then: '' },
        { paste: '45', then: '45' },
      ];
      await freshPage(tab);
      for (const c of cases) {
        await depositField();
        if (c.keys) await tab.type(c.keys);
        else await tab.evaluate((t) => document.execCommand('insertText', false, t), c.paste);
        await fieldSettled(tab);
        assert.deepEqual(await fieldText(tab), [c.then, c.then], c.keys || `pasted ${c.paste}`);
      }
      // A script plays on a new game: the field being edited closes with the old one at once
      // (its marks could else pass to the new game's screen, given the old one's address).
      assert.equal(await tab.evaluate(() => {
        cyDebug.runScript('expect screen 0\n', { name: 'new.play' });
        return getComputedStyle(document.getElementById('field')).display;
      }), 'none');
      await waitFor(tab, () => { const s = cyDebug.scriptResult(); return s && !s.running; }, null, { what: 'the script' });
    });

    test('a write that does not fit fails in the open, keeps the last good save, and lands once there is room', async () => {
      await freshPage(tab);
      await playLines(tab, 'set money 100\nset scenenum 4\n');
      const good = await stored(tab);
      assert.equal(JSON.parse(good).money, 100);
      try {
        assert.ok(await tab.evaluate(fillStorage) > 0);
        // A new key grows the save past the room left; the smaller money goes with it or not at all.
        await playLines(tab, 'set time 3\nset money 99\nframe\n');
        assert.equal((await saveState(tab)).failure, 'quota');
        assert.deepEqual(await notice(tab), { shown: true, text: '存档失败（存储空间已满），游戏会自动重试。' });
        assert.equal(await stored(tab), good);
        assert.equal(await key(tab, 'money'), 99);  // the game plays on with what it holds
      } finally {
        await tab.evaluate(emptyFiller);
      }
      // Retried every frame: it lands with the room made.
      await waitFor(tab, (k) => JSON.parse(localStorage.getItem(k)).money === 99, SAVE_KEY, { what: 'the retried write' });
      assert.deepEqual(JSON.parse(await stored(tab)), { ...JSON.parse(good), money: 99, time: 3 });
      assert.equal((await saveState(tab)).failure, '');
      assert.deepEqual(await notice(tab), { shown: true, text: '存档已恢复正常。' });
    });

    test('a page without storage plays on and says every write failed', { skip: engine.initScript ? false : 'no code before the page\'s own' }, async () => {
      await tab.goto('about:blank');  // the only tab of the game
      const t = await driver.newTab({
        init: `Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('off', 'SecurityError'); } });`,
      });
      try {
        await t.goto(server.url);
        await waitFor(t, () => window.cyDebug && cyDebug.ready(), null, { what: 'the first frame' });
        await playLines(t, 'set money 5\nframe\n');
        assert.equal((await saveState(t)).failure, 'no-storage');
        assert.deepEqual(await notice(t), { shown: true, text: '存档失败（浏览器不让本页存档），游戏会自动重试。' });
        assert.equal(await key(t, 'money'), 5);
      } finally {
        await t.close();
      }
    });

    test('after the first visit the game starts with the server gone, the save intact', async (t) => {
      const own = await startServer();  // stopped below: the page's own origin goes offline
      try {
        await tab.goto(own.url);
        await waitFor(tab, () => window.cyDebug && cyDebug.ready(), null, { what: 'the first frame' });
        if (!(await tab.evaluate(() => 'serviceWorker' in navigator))) return t.skip('no service workers here');
        await waitFor(tab, () => navigator.serviceWorker.controller !== null, null,
          { what: 'the service worker to take the page' });
        await playLines(tab, 'set money 777\nset scenenum 4\n');
        await own.stop();
        await tab.reload();
        await waitFor(tab, () => window.cyDebug && cyDebug.ready(), null, { what: 'the first frame offline' });
        assert.equal(JSON.parse(await stored(tab)).money, 777);
        await tap(tab, 'LoadButton');
        await waitScreen(tab, 4);
        assert.equal(await key(tab, 'money'), 777);
      } finally {
        own.stop();
      }
    });

    // Web Locks where there are any; the fallbacks in the engines that let a test remove them.
    const owners = [
      ['Web Locks', ''],
      ['BroadcastChannel', 'delete Navigator.prototype.locks;'],
      ['storage events', 'delete Navigator.prototype.locks; delete window.BroadcastChannel;'],
    ];
    for (const [how, init] of owners) {
      test(`one tab owns the save (${how}); a second one writes nothing until the player takes over`,
        { skip: init && !engine.initScript ? 'no code before the page\'s own' : false }, async () => {
          const a = init ? await driver.newTab({ init }) : tab;
          const b = await driver.newTab({ init });
          try {
            await freshPage(a);
            await playLines(a, 'set money 4321\n');
            await b.goto(server.url);
            await waitFor(b, () => window.cyDebug && cyDebug.ready(), null, { what: 'the second tab' });
            assert.equal(await waitFor(b, shownTabsNotice, null, { what: 'the second tab\'s notice' }), 'elsewhere');
            assert.equal(await tabsNotice(a), '');
            await playLines(b, 'set money 1\nframe\n');
            assert.equal((await saveState(b)).failure, 'elsewhere');
            assert.match((await notice(b)).text, /另一个窗口/);
            assert.equal(JSON.parse(await stored(b)).money, 4321);
            // Taking over: the second tab reads the first one's last save and writes from now on;
            // the first stops writing and says so.
            await tapTakeOver(b);
            await waitFor(b, () => window.cyDebug && cyDebug.ready() && cyDebug.saveState().state === 'owner', null,
              { what: 'the second tab to take over' });
            assert.equal(await tabsNotice(b), '');
            assert.equal(await key(b, 'money'), 4321);
            assert.equal(await waitFor(a, shownTabsNotice, null, { what: 'the first tab\'s notice' }), 'taken-over');
            // (a tab out of sight draws no frames in some engines: its write is tried directly)
            assert.equal(await a.evaluate(() => cyPage.writeSave('{"money":2}')), false);
            assert.equal((await saveState(a)).failure, 'elsewhere');
            await playLines(b, 'set money 3\n');
            assert.equal(JSON.parse(await stored(b)).money, 3);
          } finally {
            await b.close();
            if (a !== tab) await a.close();
          }
        });
    }
  });
}
