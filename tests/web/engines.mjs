// The three browser engines behind one small driver, so a check is written once and run in each:
// Chromium through playwright-core, Firefox through puppeteer-core (WebDriver BiDi), WebKit's
// MiniBrowser through WebKitWebDriver (plain W3C WebDriver over HTTP) on an Xvfb display.
//
// A driver opens tabs; a tab has goto(url), reload(), evaluate(fn, arg) (fn's source runs in the
// page, arg and the result go through JSON), tap(x, y) and type(text) in CSS pixels, close().
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumPath } from './lib.mjs';

export const VIEWPORT = { width: 390, height: 844 };

function which(cmd) {
  try {
    return execFileSync('sh', ['-c', `command -v ${cmd}`], { encoding: 'utf8' }).trim();
  } catch {
    return '';
  }
}

const call = (fn, arg) => `(${fn})(${JSON.stringify(arg === undefined ? null : arg)})`;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls fn in the tab until it returns something truthy; returns that.
export async function waitFor(tab, fn, arg, { timeout = 60000, what = String(fn) } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    let v;
    try {
      v = await tab.evaluate(fn, arg);
    } catch (e) {
      if (Date.now() > end) throw e;  // a navigation in progress: ask again
    }
    if (v) return v;
    if (Date.now() > end) throw new Error(`${tab.engine}: timed out waiting for ${what}`);
    await sleep(100);
  }
}

// --- Chromium ---

async function chromiumDriver() {
  const profile = mkdtempSync(join(tmpdir(), 'cy-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args, viewport: VIEWPORT, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true, locale: 'zh-CN',
  });
  context.setDefaultTimeout(60000);  // a page load on a busy machine
  const wrap = (page) => ({
    engine: 'chromium',
    page,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(call(fn, arg)),
    tap: (x, y) => page.touchscreen.tap(x, y),
    type: (text) => page.keyboard.type(text),
    press: (key) => page.keyboard.press(key),
    close: () => page.close(),
  });
  let first = true;
  return {
    engine: 'chromium',
    async newTab({ init } = {}) {
      const page = first && context.pages()[0] ? context.pages()[0] : await context.newPage();
      first = false;
      if (init) await page.addInitScript(init);
      return wrap(page);
    },
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// --- Firefox ---

async function firefoxDriver() {
  const puppeteer = (await import('puppeteer-core')).default;
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: which('firefox-esr'), headless: true,
    defaultViewport: { ...VIEWPORT, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    extraPrefsFirefox: { 'intl.accept_languages': 'zh-CN', 'dom.w3c_touch_events.enabled': 1 },
  });
  const KEYS = { Enter: 'Enter', Backspace: 'Backspace' };
  const wrap = (page) => (page.setDefaultTimeout(60000), {
    engine: 'firefox',
    page,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, arg) => page.evaluate(call(fn, arg)),
    tap: (x, y) => page.touchscreen.tap(x, y),
    type: (text) => page.keyboard.type(text),
    press: (key) => page.keyboard.press(KEYS[key] || key),
    close: () => page.close(),
  });
  let first = true;
  return {
    engine: 'firefox',
    async newTab({ init } = {}) {
      const pages = await browser.pages();
      const page = first && pages[0] ? pages[0] : await browser.newPage();
      first = false;
      if (init) await page.evaluateOnNewDocument(init);
      return wrap(page);
    },
    close: () => browser.close(),
  };
}

// --- WebKit ---

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
    s.on('error', reject);
  });
}

function miniBrowser() {
  try {
    const files = execFileSync('dpkg', ['-L', 'libwebkit2gtk-4.1-0'], { encoding: 'utf8' }).split('\n');
    return files.find((f) => f.endsWith('/MiniBrowser')) || '';
  } catch {
    return '';
  }
}

async function startXvfb() {
  for (let n = 90 + (process.pid % 50); ; ++n) {
    if (existsSync(`/tmp/.X11-unix/X${n}`) || existsSync(`/tmp/.X${n}-lock`)) continue;
    const proc = spawn(which('Xvfb'), [`:${n}`, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      { stdio: 'ignore' });
    // Up until its socket is there, or it gave up (the display was taken meanwhile).
    const end = Date.now() + 60000;
    while (!existsSync(`/tmp/.X11-unix/X${n}`) && proc.exitCode === null && Date.now() < end) await sleep(100);
    if (existsSync(`/tmp/.X11-unix/X${n}`)) return { display: `:${n}`, stop: () => proc.kill('SIGTERM') };
    proc.kill('SIGTERM');
  }
}


async function webkitDriver() {
  const xvfb = await startXvfb();
  const port = await freePort();
  const driver = spawn(which('WebKitWebDriver'), [`--port=${port}`], {
    stdio: 'ignore', env: { ...process.env, DISPLAY: xvfb.display },
  });
  const base = `http://127.0.0.1:${port}`;
  async function http(method, path, body) {
    const res = await fetch(base + path, {
      method, headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const j = await res.json();
    if (!res.ok) throw new Error(`webkit: ${method} ${path}: ${j.value?.error}: ${j.value?.message}`);
    return j.value;
  }
  let session;
  for (const end = Date.now() + 60000; ;) {
    try {
      session = await http('POST', '/session', {
        capabilities: { alwaysMatch: { browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] } } },
      });
      break;
    } catch (e) {
      if (Date.now() > end || driver.exitCode !== null) throw e;  // else the driver is still starting
      await sleep(100);
    }
  }
  const id = session.sessionId;
  const s = (path) => `/session/${id}${path}`;
  await http('POST', s('/window/rect'), { width: VIEWPORT.width, height: VIEWPORT.height });
  await http('POST', s('/timeouts'), { script: 60000, pageLoad: 60000 });
  let current = (await http('GET', s('/window')));
  const focus = async (handle) => {
    if (current !== handle) await http('POST', s('/window'), { handle });
    current = handle;
  };
  const pointer = async (handle, x, y) => {
    await focus(handle);
    // WebKitGTK's driver takes mouse pointers; touch is not among its input sources.
    await http('POST', s('/actions'), { actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) },
        { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 50 }, { type: 'pointerUp', button: 0 }] }] });
    await http('DELETE', s('/actions'));
  };
  const keys = async (handle, text) => {
    await focus(handle);
    const actions = [];
    for (const ch of text) actions.push({ type: 'keyDown', value: ch }, { type: 'keyUp', value: ch });
    await http('POST', s('/actions'), { actions: [{ type: 'key', id: 'keyboard', actions }] });
  };
  const KEYS = { Enter: '\uE007', Backspace: '\uE003' };
  const wrap = (handle) => ({
    engine: 'webkit',
    goto: async (url) => { await focus(handle); await http('POST', s('/url'), { url }); },
    reload: async () => { await focus(handle); await http('POST', s('/refresh'), {}); },
    evaluate: async (fn, arg) => {
      await focus(handle);
      return http('POST', s('/execute/sync'), { script: `return ${call(fn, arg)};`, args: [] });
    },
    tap: (x, y) => pointer(handle, x, y),
    type: (text) => keys(handle, text),
    press: (key) => keys(handle, KEYS[key] || key),
    close: async () => { await focus(handle); await http('DELETE', s('/window')); current = null; },
  });
  let first = true;
  return {
    engine: 'webkit',
    async newTab() {
      if (first) {
        first = false;
        return wrap(current);
      }
      const w = await http('POST', s('/window/new'), { type: 'window' });
      return wrap(w.handle);
    },
    async close() {
      try { await http('DELETE', s('')); } catch { /* already gone */ }
      driver.kill('SIGTERM');
      xvfb.stop();
    },
  };
}

// touch: taps are touches (else mouse clicks); initScript: code can run before the page's own.
export const ENGINES = {
  chromium: { available: () => !!which('chromium'), start: chromiumDriver, touch: true, initScript: true },
  firefox: { available: () => !!which('firefox-esr'), start: firefoxDriver, touch: true, initScript: true },
  webkit: {
    available: () => !!(which('WebKitWebDriver') && which('Xvfb') && miniBrowser()),
    start: webkitDriver, touch: false, initScript: false,
  },
};

// The engines asked for (CY_ENGINES=chromium,webkit,...; default all) that this machine has.
export function enginesHere() {
  const wanted = (process.env.CY_ENGINES || 'chromium,firefox,webkit').split(',').filter(Boolean);
  return wanted.map((name) => ({ name, ...ENGINES[name], here: !!ENGINES[name] && ENGINES[name].available() }));
}

// Layout point (720x1280) to CSS pixels of the page, through the letterboxing.
export async function layoutToPage(tab, x, y) {
  return tab.evaluate(([x, y]) => {
    if (window.cyPage && cyPage.toClient) return cyPage.toClient(x + 0.5, y + 0.5);  // safe areas included
    const c = document.getElementById('screen');
    const r = c.getBoundingClientRect();
    const s = Math.min(r.width / 720, r.height / 1280);
    return [r.left + (r.width - 720 * s) / 2 + (x + 0.5) * s, r.top + (r.height - 1280 * s) / 2 + (y + 0.5) * s];
  }, [x, y]);
}
