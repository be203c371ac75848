// Played without sight: the accessibility layer over the canvas passes axe-core on the title, a
// place and the ending, and a whole first turn is played through it alone (buttons found by
// role and name, pressed with the keyboard as a screen reader presses them: never a point on the
// canvas) in Chromium and Firefox. And the save carried between devices: the settings' export
// downloads the file, the import takes one from the file picker or refuses it.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { AxeBuilder } from '@axe-core/playwright';
import { startServer, launch, ready } from './lib.mjs';
import { enginesHere, waitFor } from './engines.mjs';

const SAVE_KEY = 'campus-years/save';
let server;
before(async () => { server = await startServer(); });
after(() => server.stop());

// The layer shows the element of that name (it is built once the page is idle after a change).
const layerHas = (page, id) => page.waitForFunction((id) => !!document.querySelector(`#a11y [data-id="${id}"]`), id);

async function playOnPage(page, text) {
  assert.ok(await page.evaluate((t) => cyDebug.runScript(t, { name: 'setup.play', pageStore: true }), text));
  await page.waitForFunction(() => !cyDebug.scriptResult().running);
  const r = await page.evaluate(() => cyDebug.scriptResult());
  assert.equal(r.status, 0, r.err);
}

test('axe-core finds nothing serious on the title, a place and the ending', async () => {
  const b = await launch();
  try {
    const page = b.context.pages()[0];
    await page.goto(server.url);
    await ready(page);
    const screens = [
      ['title', '', 'StartButton'],
      ['the stadium', 'set power 5\nset money 5000\nset time 8\nset kaixueshijian1 1\nopen 22\nframe 2\n', 'YouyongButton'],
      ['the ending', 'set time 96\nset tech 300\nset meili 300\nset money 900000\nopen 31\nframe 2\n', 'NextButton'],
    ];
    for (const [name, script, id] of screens) {
      if (script) await playOnPage(page, script);
      await layerHas(page, id);
      const r = await new AxeBuilder({ page }).analyze();
      const bad = r.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
      assert.deepEqual(bad.map((v) => `${v.impact} ${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), [], name);
    }
    // What a reader hears of a button: its caption, its second line, and why it cannot be used.
    await playOnPage(page, 'set power 0\nset money 50\nset time 8\nset kaixueshijian1 1\nopen 22\nframe 2\n');
    await layerHas(page, 'YouyongButton');
    const swim = page.getByRole('button', { name: '游泳', exact: true });
    await swim.waitFor({ state: 'attached' });
    assert.equal(await swim.getAttribute('aria-disabled'), 'true');
    const described = await swim.evaluate((e) => document.getElementById(e.getAttribute('aria-describedby')).textContent);
    assert.match(described, /金钱-100/);
    assert.match(described, /暂不可用：需体力2，需100元|暂不可用：需/);
    // The stat bar and the date as words.
    assert.ok(await page.getByText(/^体力 0$/).count());
  } finally {
    await b.close();
  }
});

// The engines' ways of pressing a button of the layer by its name: Playwright's role query and
// Enter in Chromium, as a keyboard or a reader does; in Firefox the button found by its name and
// pressed by its accessible action, a click event, as a reader presses it (Firefox's driver
// gives a focused button no activation for a synthesized Enter, not even a plain page button).
// loose: a button that may be gone by the time it is pressed (a message the game closes itself).
async function press(tab, name, { loose = false } = {}) {
  if (tab.engine === 'chromium') {
    const pressed = tab.page.getByRole('button', { name, exact: true }).press('Enter', loose ? { timeout: 3000 } : {});
    await (loose ? pressed.catch(() => {}) : pressed);
    return;
  }
  const click = (n) => {
    const b = [...document.querySelectorAll('#a11y button')].find((e) => e.textContent === n);
    if (b) b.click();
    return !!b;
  };
  if (loose) {
    await tab.evaluate(click, name);
    return;
  }
  await waitFor(tab, (n) => [...document.querySelectorAll('#a11y button')].some((b) => b.textContent === n), name,
    { what: `the button ${name}` });
  await tab.evaluate(click, name);
}
const buttons = (tab) => tab.evaluate(() => [...document.querySelectorAll('#a11y button')].map((b) => b.textContent));
const screenOf = (tab) => tab.evaluate(() => cyDebug.screen());

describe('a first turn through the accessibility tree alone', () => {
  for (const engine of enginesHere().filter((e) => e.name !== 'webkit')) {
    test(engine.name, { skip: !engine.here && `${engine.name} is not installed` }, async () => {
      const driver = await engine.start();
      try {
        const tab = await driver.newTab();
        await tab.goto(server.url);
        await waitFor(tab, () => window.cyDebug && cyDebug.ready(), null, { what: 'the first frame' });
        await tab.evaluate(() => localStorage.clear());
        await tab.reload();
        await waitFor(tab, () => window.cyDebug && cyDebug.ready() && !!document.querySelector('#a11y button'), null);
        await press(tab, '新的开始');
        // The intro: each page of words closed with 继续 until the choice.
        while ((await screenOf(tab)) !== 2) {
          if ((await buttons(tab)).includes('继续')) await press(tab, '继续', { loose: true });
          else await new Promise((r) => setTimeout(r, 100));
        }
        await press(tab, '确认报到');
        await press(tab, '开始大学生活');  // there once the crawl has typed its words
        await waitFor(tab, () => cyDebug.screen() === 4, null, { what: 'the dorm' });
        await press(tab, '出门');
        await press(tab, '青阳湖');
        await waitFor(tab, () => cyDebug.screen() === 8, null, { what: 'the lake' });
        // Walks by the lake until the day's energy is spent, each outcome closed with 继续.
        while ((await tab.evaluate(() => cyDebug.key('power'))) > 1) {
          const before = await tab.evaluate(() => [cyDebug.key('power'), cyDebug.key('heart'), cyDebug.commits()]);
          await press(tab, '湖边散步');
          await waitFor(tab, (b) => cyDebug.commits() > b[2], before, { what: 'the walk' });
          await press(tab, '继续');
        }
        await press(tab, '返回');
        await press(tab, '回宿舍');
        await waitFor(tab, () => cyDebug.screen() === 4, null, { what: 'the dorm' });
        await press(tab, '睡觉');
        await waitFor(tab, () => cyDebug.screen() === 27, null, { what: 'the night' });
        // The night's messages, each closed with 继续, then the dorm of the next turn.
        while ((await screenOf(tab)) !== 4) {
          if ((await buttons(tab)).includes('继续')) await press(tab, '继续', { loose: true });
          else await new Promise((r) => setTimeout(r, 100));
        }
        assert.equal(await tab.evaluate(() => cyDebug.key('time')), 1);
        assert.equal(await tab.evaluate(() => cyDebug.key('power')), 5);
      } finally {
        await driver.close();
      }
    });
  }
});

test('the settings download the save and take one from the file picker, refusing a damaged one', async () => {
  const b = await launch();
  const dir = mkdtempSync(join(tmpdir(), 'cy-transfer-'));
  try {
    const page = b.context.pages()[0];
    await page.goto(server.url);
    await ready(page);
    await playOnPage(page, 'click StartButton\nopen 4\nset money 4321\nset time 9\nopen 28\nframe 2\n');
    await layerHas(page, 'ExportButton');
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: '导出存档', exact: true }).press('Enter'),
    ]);
    assert.equal(download.suggestedFilename(), 'campus-years-save.json');
    const file = join(dir, 'save.json');
    await download.saveAs(file);
    const saved = JSON.parse(readFileSync(file, 'utf8'));
    assert.equal(saved.format, 'campus-years-save');
    assert.equal(saved.version, 1);
    assert.equal(saved.keys.money, 4321);
    assert.match(saved.check, /^[0-9a-f]{16}$/);

    // The game goes on elsewhere; then the exported one is taken in again.
    await playOnPage(page, 'set money 1\nopen 28\nframe 2\n');
    const before = await page.evaluate((k) => localStorage.getItem(k), SAVE_KEY);
    // A damaged file first: refused, the stored save as it was.
    const cut = join(dir, 'cut.json');
    writeFileSync(cut, readFileSync(file, 'utf8').slice(0, 100));
    await page.getByRole('button', { name: '导入存档', exact: true }).press('Enter');
    await page.setInputFiles('#import', cut);
    await page.waitForFunction(() => cyDebug.notice().text.startsWith('导入失败'));
    assert.match((await page.evaluate(() => cyDebug.notice())).text, /cut\.json 存档文件不完整/);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), SAVE_KEY), before);
    assert.equal(await page.evaluate(() => cyDebug.screen()), 28);

    await page.getByRole('button', { name: '导入存档', exact: true }).press('Enter');
    await page.setInputFiles('#import', file);
    await page.waitForFunction(() => cyDebug.screen() === 0 && cyDebug.key('money') === 4321);
    assert.match((await page.evaluate(() => cyDebug.notice())).text, /存档已导入/);
    const stored = await page.evaluate(() => Object.keys(localStorage));
    const bak = stored.find((k) => /^campus-years\/save\.\d{8}-\d{6}\.bak$/.test(k));
    assert.ok(bak, stored.join(' '));
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), bak), before);
    assert.equal(JSON.parse(await page.evaluate((k) => localStorage.getItem(k), SAVE_KEY)).money, 4321);
  } finally {
    await b.close();
    rmSync(dir, { recursive: true, force: true });
  }
});
