// The browser build played as on a phone: headless Chromium, 390x844, touch.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launch, ready, toPage } from './lib.mjs';

const SAVE_KEY = 'campus-years/save';
let server;
before(async () => { server = await startServer(); });
after(() => server.stop());

async function openPage(context, { init } = {}) {
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  if (init) await page.addInitScript(init);
  await page.goto(server.url);
  return { page, errors };
}

const screen = (page) => page.evaluate(() => cyDebug.screen());
const key = (page, name) => page.evaluate((n) => cyDebug.key(n), name);
const element = (page, name) => page.evaluate((n) => cyDebug.element(n), name);

async function waitScreen(page, n) {
  await page.waitForFunction((n) => cyDebug.screen() === n, n);
}

// Every tap and key so far has been taken by the game, and then `frames` more frames have run:
// what a test waits for instead of a pause, however fast or busy the machine.
async function settled(page, frames = 0) {
  await page.waitForFunction(() => cyDebug.inputPending() === 0);
  const t = await page.evaluate(() => cyDebug.ticks());
  if (frames) await page.waitForFunction((t) => cyDebug.ticks() >= t, t + frames);
}

// Taps the middle of a shown element, as a finger would.
async function tap(page, name) {
  const e = await element(page, name);
  assert.ok(e, `no element ${name} on screen ${await screen(page)}`);
  assert.ok(e.visible, `${name} is hidden`);
  const [x, y] = await toPage(page, e.rect[0] + e.rect[2] / 2, e.rect[1] + e.rect[3] / 2);
  await page.touchscreen.tap(x, y);
}

async function tapAt(page, lx, ly) {
  const [x, y] = await toPage(page, lx, ly);
  await page.touchscreen.tap(x, y);
}

// A press and its release dispatched in one task, so that both land in one frame of the game:
// a quick mouse click, or a busy phone handing over a batch of touch events.
async function quickTap(page, name) {
  const e = name ? await element(page, name) : { rect: [0, 0, 2, 2], visible: true };
  assert.ok(e && e.visible, `${name} is not shown`);
  const [x, y] = await toPage(page, e.rect[0] + e.rect[2] / 2, e.rect[1] + e.rect[3] / 2);
  await page.evaluate(([x, y]) => {
    const c = document.getElementById('screen');
    for (const type of ['pointerdown', 'pointerup']) {
      c.dispatchEvent(new PointerEvent(type, { clientX: x, clientY: y, isPrimary: true, button: 0,
        pointerType: 'mouse', pointerId: 1, bubbles: true, cancelable: true }));
    }
  }, [x, y]);
}

// Opens the page on a game in progress: the given keys stored, then Continue.
async function continueWith(context, keys) {
  const state = JSON.stringify(keys);
  const { page, errors } = await openPage(context, {
    init: `if (!sessionStorage.getItem('seeded')) { sessionStorage.setItem('seeded', '1');
      localStorage.setItem(${JSON.stringify(SAVE_KEY)}, ${JSON.stringify(state)}); }`,
  });
  await ready(page);
  await tap(page, 'LoadButton');
  await waitScreen(page, keys.scenenum);
  return { page, errors };
}

// Title -> new game -> the dialog tapped through -> choice confirmed -> the crawl -> the dorm.
async function newGameToDorm(page) {
  await tap(page, 'StartButton');
  await waitScreen(page, 1);
  for (let i = 0; i < 60 && (await screen(page)) === 1; ++i) {
    await tapAt(page, 360, 640);
    await settled(page);  // so that no tap is left over for the next screen
  }
  await waitScreen(page, 2);
  await tap(page, 'QuerenButton');
  await waitScreen(page, 3);
  await page.waitForFunction(() => cyDebug.element('StartButton').visible, null);
  await tap(page, 'StartButton');
  await waitScreen(page, 4);
}

test('a new game to the dorm, an action in town, and Continue after reloading', async () => {
  const b = await launch();
  try {
    const { page, errors } = await openPage(b.context);
    await ready(page);
    assert.equal(await screen(page), 0);
    await newGameToDorm(page);
    assert.equal(await key(page, 'money'), 3000);

    // The first tap started the music the title asked for.
    const music = await page.evaluate(() => cyDebug.music());
    assert.ok(music.unlocked && music.wanted, JSON.stringify(music));
    assert.match(music.clip, /^gen\/music\/\w+\.ogg$/);

    await tap(page, 'WaichuButton');
    await waitScreen(page, 5);
    await tap(page, 'KcanguanButton');
    await waitScreen(page, 15);
    await tap(page, 'DingshiButton');
    await page.waitForFunction(() => cyDebug.key('money') === 2800);
    const before = {};
    for (const k of ['money', 'power', 'food', 'time', 'scenenum', 'heart']) before[k] = await key(page, k);
    // What the page keeps is what the game holds.
    const stored = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), SAVE_KEY));
    for (const [k, v] of Object.entries(before)) assert.equal(stored[k], v, `stored ${k}`);

    await page.reload();
    await ready(page);
    assert.equal(await screen(page), 0);
    await tap(page, 'LoadButton');
    await waitScreen(page, before.scenenum);
    for (const [k, v] of Object.entries(before)) assert.equal(await key(page, k), v, `${k} after Continue`);
    assert.deepEqual(errors, []);
  } finally {
    await b.close();
  }
});

// A page on a phone's home screen has no reload button: Quit ends on a goodbye with a button that
// starts the game again on its title, on the same save and without a reload.
test('after Quit, the goodbye button brings the title back on the same save', async () => {
  const b = await launch();
  try {
    const state = JSON.stringify({ time: 5, power: 5, money: 3000, scenenum: 4 });
    const { page, errors } = await openPage(b.context, {
      init: `if (!sessionStorage.getItem('seeded')) { sessionStorage.setItem('seeded', '1');
        localStorage.setItem(${JSON.stringify(SAVE_KEY)}, ${JSON.stringify(state)}); }`,
    });
    await ready(page);
    await tap(page, 'QuitButton');
    await page.waitForFunction(() => getComputedStyle(document.getElementById('message')).display !== 'none');
    assert.equal(await page.textContent('#message button'), '回到标题');
    assert.equal(await page.evaluate(() => document.getElementById('message').firstChild.textContent), '再见！');
    const loads = await page.evaluate(() => performance.getEntriesByType('navigation').length);
    const frames = await page.evaluate(() => cyDebug.frames());
    await page.tap('#message button');
    await page.waitForFunction(() => getComputedStyle(document.getElementById('message')).display === 'none');
    await page.waitForFunction((f) => cyDebug.frames() > f, frames);  // the title drawn again
    assert.equal(await screen(page), 0);
    assert.equal((await element(page, 'ContinueHint')).text, '继续：大一上学期 10月第1周');
    assert.equal(await page.evaluate(() => sessionStorage.getItem('seeded')), '1');
    assert.equal(await page.evaluate(() => performance.getEntriesByType('navigation').length), loads);
    // And it plays on: Continue opens the game where it was.
    await tap(page, 'LoadButton');
    await waitScreen(page, 4);
    assert.equal(await key(page, 'time'), 5);
    assert.deepEqual(errors, []);
  } finally {
    await b.close();
  }
});

// The title is drawn before the other screens arrive (screens.pack, fetched once it is up).
test('a tap on the title before the other screens are in is answered once they are; a pack that fails says so', async () => {
  const b = await launch();
  try {
    const page = b.context.pages()[0];
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    let release;
    const held = new Promise((r) => { release = r; });
    await page.route('**/screens.pack', async (route) => { await held; await route.continue(); });
    await page.goto(server.url);
    await page.waitForFunction(() => window.cyDebug && cyDebug.frames() > 0);
    assert.equal(await page.evaluate(() => cyDebug.ready()), false);
    await tap(page, 'StartButton');
    const t = await page.evaluate(() => cyDebug.ticks());
    await page.waitForFunction((t) => cyDebug.ticks() >= t, t + 30);
    assert.equal(await screen(page), 0);  // kept, not lost, not answered on half the screens
    assert.ok(await page.evaluate(() => cyDebug.inputPending()) > 0, 'the tap waits');
    release();
    await waitScreen(page, 1);
    assert.ok(await page.evaluate(() => cyDebug.ready()));
    assert.deepEqual(errors, []);
    await page.unroute('**/screens.pack');

    const failures = [
      [{ status: 404, body: '' }, '游戏没能加载（服务器返回 404）。请检查网络后刷新页面。'],
      [{ status: 200, body: 'screens/04_dorm.json\n999\n{}' }, '游戏数据有误，无法开始（详情见浏览器控制台）。'],
    ];
    for (const [reply, said] of failures) {
      await page.route('**/screens.pack', (route) => route.fulfill(reply));
      await page.reload();
      await page.waitForFunction(() => getComputedStyle(document.getElementById('message')).display !== 'none');
      assert.equal(await page.textContent('#message'), said);
      await page.unroute('**/screens.pack');
    }
  } finally {
    await b.close();
  }
});

test('a mouse click works as a tap; a press that leaves the button clicks nothing', async () => {
  const b = await launch();
  try {
    const { page } = await openPage(b.context);
    await ready(page);
    const e = await element(page, 'StartButton');
    const [x, y] = await toPage(page, e.rect[0] + e.rect[2] / 2, e.rect[1] + e.rect[3] / 2);
    // Pressed on the button, released off it: still the title.
    await page.mouse.move(x, y);
    await page.mouse.down();
    await settled(page, 2);
    await page.mouse.move(x, y + e.rect[3]);
    await page.mouse.up();
    await settled(page, 2);
    assert.equal(await screen(page), 0);
    await page.mouse.click(x, y);
    await waitScreen(page, 1);
  } finally {
    await b.close();
  }
});

test('the store writes the page storage once per frame that wrote, never on idle frames', async () => {
  const b = await launch();
  try {
    const count = () => {
      window.cySaveWrites = 0;
      const set = Storage.prototype.setItem;
      Storage.prototype.setItem = function (k, v) {
        if (k === 'campus-years/save') window.cySaveWrites++;
        return set.call(this, k, v);
      };
    };
    const { page } = await openPage(b.context, { init: count });
    await ready(page);
    const writes = () => page.evaluate(() => window.cySaveWrites);
    const frames = () => page.evaluate(() => cyDebug.commits());
    await settled(page, 10);
    const w0 = await writes(), c0 = await frames();
    await settled(page, 30);  // idle title frames
    assert.equal(await writes(), w0);
    assert.equal(await frames(), c0);
    // Continue writes the whole state in one frame: one commit, one write.
    await tap(page, 'LoadButton');
    await page.waitForFunction((c) => cyDebug.commits() > c, c0);
    await settled(page, 30);
    assert.equal((await frames()) - c0, 1);
    assert.equal((await writes()) - w0, 1);
  } finally {
    await b.close();
  }
});

test('a save that is not the game\'s is refused and left untouched', async () => {
  const b = await launch();
  try {
    const cases = ['not json', '[1,2]', '{"money": 1.5}', '{"money": 4294967296}'];
    for (const bad of cases) {
      const { page } = await openPage(b.context, {
        init: `if (!sessionStorage.getItem('seeded')) { sessionStorage.setItem('seeded', '1');
          localStorage.setItem(${JSON.stringify(SAVE_KEY)}, ${JSON.stringify(bad)}); }`,
      });
      await page.evaluate(([k, v]) => localStorage.setItem(k, v), [SAVE_KEY, bad]);
      await page.reload();
      await page.waitForFunction(() => getComputedStyle(document.getElementById('message')).display !== 'none');
      assert.match(await page.textContent('#message'), /存档无法读取/, bad);
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), SAVE_KEY), bad);
    }
  } finally {
    await b.close();
  }
});

test('an amount field takes digits from the phone keyboard and ends editing on Enter', async () => {
  const b = await launch();
  try {
    const { page } = await openPage(b.context);
    await ready(page);
    await newGameToDorm(page);
    await tap(page, 'WaichuButton');
    await waitScreen(page, 5);
    await tap(page, 'FXyinhangButton');
    await waitScreen(page, 10);
    // The deposit field shows after its button.
    await tap(page, 'CunqianButton');
    await page.waitForFunction(() => cyDebug.element('Cunkuanjine').visible);
    await tap(page, 'Cunkuanjine');
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'field');
    const field = await page.evaluate(() => {
      const f = document.getElementById('field');
      return { mode: f.inputMode, pattern: f.getAttribute('pattern') };
    });
    assert.deepEqual(field, { mode: 'numeric', pattern: '[0-9]*' });
    await page.keyboard.type('12a3');
    await page.waitForFunction(() => cyDebug.element('Cunkuanjine').text === '123');
    await page.keyboard.press('Backspace');
    await page.waitForFunction(() => cyDebug.element('Cunkuanjine').text === '12');
    assert.equal(await page.inputValue('#field'), '12');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement.id !== 'field');
    assert.equal((await element(page, 'Cunkuanjine')).text, '12');
    await tap(page, 'Queding1Button');
    await page.waitForFunction(() => cyDebug.key('cunkuan') === 12);
    assert.equal(await key(page, 'money'), 2988);
  } finally {
    await b.close();
  }
});

test('a quick tap keeps the message it opens until the next press', async () => {
  const cases = [
    { keys: { scenenum: 5, time: 0, power: 5 }, button: 'SdaxueButton', message: 'MeikaixueText',
      after: 'SdaxueButton' },
    { keys: { scenenum: 6, time: 3, power: 5, kaixueshijian1: 0 }, button: 'YibanButton', message: 'Yibantishi',
      after: 'TiyuguanButton' },
  ];
  for (const c of cases) {
    const b = await launch();
    try {
      const { page, errors } = await continueWith(b.context, c.keys);
      await quickTap(page, c.button);
      await settled(page, 20);
      assert.ok((await element(page, c.message)).visible, `${c.message} after a quick tap on ${c.button}`);
      await quickTap(page, null);
      await page.waitForFunction((m) => !cyDebug.element(m).visible, c.message);
      assert.ok((await element(page, c.after)).visible, `${c.after} after the next press`);
      assert.deepEqual(errors, []);
    } finally {
      await b.close();
    }
  }
});

test('an amount field takes only what converts and flashes when it refuses', async () => {
  const b = await launch();
  try {
    const { page, errors } = await continueWith(b.context, { scenenum: 10, money: 2000000000 });
    await tap(page, 'CunqianButton');
    await page.waitForFunction(() => cyDebug.element('Cunkuanjine').visible);
    await tap(page, 'Cunkuanjine');
    await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'field');
    const rect = (await element(page, 'Cunkuanjine')).rect;
    // The colour the canvas shows on the field's outline, as 'r,g,b'.
    await page.evaluate(([x, y]) => {
      window.cyOutline = () => {
        const c = document.getElementById('screen');
        const s = Math.min(c.width / 720, c.height / 1280);
        const px = Math.floor((c.width - 720 * s) / 2 + (x + 0.5) * s);
        const py = Math.floor((c.height - 1280 * s) / 2 + (y + 0.5) * s);
        return Array.from(c.getContext('2d').getImageData(px, py, 1, 1).data.slice(0, 3)).join(',');
      };
    }, [rect[0] + 2, rect[1] + rect[3] / 2]);
    const outline = () => page.evaluate(() => cyOutline());
    const FLASH = '224,100,58';  // coral-dark
    // Looked at in the page at every animation frame, so a flash is seen however slow the test is.
    const flashing = (on) => page.waitForFunction(([flash, on]) => (cyOutline() === flash) === on, [FLASH, on],
      { polling: 'raf' });
    const text = () => element(page, 'Cunkuanjine').then((e) => e.text);

    await page.keyboard.insertText('\uFF11\uFF12');  // full-width digits from an input method
    await page.waitForFunction(() => cyDebug.element('Cunkuanjine').text === '12');
    assert.equal(await page.inputValue('#field'), '12');
    assert.notEqual(await outline(), FLASH);
    // A pasted or committed '3.5' is refused whole, not taken as 35; the field flashes.
    await page.keyboard.insertText('3.5');
    await flashing(true);
    assert.equal(await text(), '12');
    assert.equal(await page.inputValue('#field'), '12');
    await flashing(false);  // the flash ends
    // Up to 2147483647 and no further.
    await page.keyboard.type('34567890');
    await page.waitForFunction(() => cyDebug.element('Cunkuanjine').text === '1234567890');
    await page.keyboard.type('1');
    await flashing(true);
    assert.equal(await text(), '1234567890');
    // What the field shows is what confirming takes.
    await page.keyboard.press('Enter');
    await tap(page, 'Queding1Button');
    await page.waitForFunction(() => cyDebug.key('cunkuan') === 1234567890);
    assert.equal(await key(page, 'money'), 2000000000 - 1234567890);
    assert.deepEqual(errors, []);
  } finally {
    await b.close();
  }
});
