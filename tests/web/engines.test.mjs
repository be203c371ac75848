// The browser build in the three engines: the scenario scripts and a whole game played by the
// page's own frame loop, and the page's checks (taps, the keyboard field, reload and Continue)
// in each engine that lets a test do them. CY_ENGINES=chromium,firefox,webkit picks engines.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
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
async function play(tab, file, { pageStore = false, perFrame = 30, timeout = 240000 } = {}) {
  const text = readFileSync(file, 'utf8');
  const name = relative(ROOT, file);
  assert.ok(await tab.evaluate(([t, o]) => cyDebug.runScript(t, o), [text, { name, pageStore, perFrame }]),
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
      const failed = [];
      for (const file of scripts(SCRIPTS)) {
        if (file === FULL_GAME) continue;
        const r = await play(tab, file);
        if (r.status !== 0 || !/^ok: \d+ expectations\n$/.test(r.out)) failed.push(`${relative(SCRIPTS, file)}: ${r.status} ${r.err}`);
      }
      assert.deepEqual(failed, []);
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
      const r = await play(tab, FULL_GAME, { pageStore: true, perFrame: 60 });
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

    test(`the amount field takes typed digits (${engine.touch ? 'touch' : 'mouse'})`, async () => {
      // A script sets the bank up; the player's own taps and keys take over from there.
      await freshPage(tab);
      const setup = 'set money 3000\nset cunkuan 0\nopen 10\nclick CunqianButton\nexpect visible Cunkuanjine\n';
      await tab.evaluate(([t]) => cyDebug.runScript(t, { name: 'bank.play' }), [setup]);
      const r = await waitFor(tab, () => { const s = cyDebug.scriptResult(); return s && !s.running && s; });
      assert.equal(r.status, 0, r.err);
      await tap(tab, 'Cunkuanjine');
      await waitFor(tab, () => document.activeElement && document.activeElement.id === 'field', null,
        { what: 'the field to take the focus' });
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
  });
}
