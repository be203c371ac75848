// Shared by the browser tests: the page's server, headless Chromium as a phone.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const SITE = process.env.CY_WEB_SITE || join(ROOT, 'build-web', 'site');

// Serves the built page (or a copy of it in dir) on a free port of localhost.
export async function startServer(dir = SITE) {
  const proc = spawn('python3', [join(ROOT, 'web', 'serve.py'), dir, '--port', '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    proc.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/serving (http:\S+)/);
      if (m) resolve(m[1]);
    });
    proc.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
    setTimeout(() => reject(new Error('the server did not start')), 60000);
  });
  const gone = new Promise((resolve) => proc.on('exit', resolve));
  // Resolves once the server has exited: its port no longer answers.
  const stop = () => {
    if (proc.exitCode === null && proc.signalCode === null) proc.kill('SIGTERM');
    return gone;
  };
  return { url, stop };
}

export function chromiumPath() {
  return process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// extraArgs: more Chromium flags (memory.mjs asks for --js-flags=--expose-gc).
export async function launch({ extraArgs = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'cy-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  args.push(...extraArgs);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args,
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    locale: 'zh-CN',
  });
  // A wait for a state is bounded only so that a fault ends the test: a busy machine gets a minute.
  context.setDefaultTimeout(60000);
  return {
    context,
    profile,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Waits until the game has drawn its first frame.
export async function ready(page) {
  await page.waitForFunction(() => window.cyDebug && window.cyDebug.ready(), null);
}

// Layout point (720x1280) to CSS pixels of the page (the middle of that layout pixel).
export async function toPage(page, x, y) {
  return page.evaluate(([x, y]) => cyPage.toClient(x + 0.5, y + 0.5), [x, y]);
}
