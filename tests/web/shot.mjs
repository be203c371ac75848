// node shot.mjs OUT.png [SCRIPT.play]: the screen as a phone shows it (for looking at by hand).
// Without a script, the title; with one (e.g. a picture's script from build/gallery/scripts/),
// the screen that script leaves open, its `shot` lines left out. VIEW=WxH sets the viewport
// (CSS pixels, default 390x844).
import { readFileSync } from 'node:fs';
import { startServer, launch, ready } from './lib.mjs';

const [out = 'out/title.png', scriptFile] = process.argv.slice(2);
const [vw, vh] = (process.env.VIEW || '390x844').split('x').map(Number);
const server = await startServer();
const b = await launch();
try {
  const page = b.context.pages()[0] || await b.context.newPage();
  page.on('console', (m) => console.log('page:', m.text()));
  page.on('pageerror', (e) => console.log('page error:', e.message));
  await page.setViewportSize({ width: vw, height: vh });
  await page.goto(server.url);
  await ready(page);
  if (scriptFile) {
    const text = readFileSync(scriptFile, 'utf8').split('\n').filter((l) => !/^\s*shot\b/.test(l)).join('\n');
    await page.evaluate((t) => cyDebug.runScript(t, { name: 'shot' }), text);
    await page.waitForFunction(() => !cyDebug.scriptResult().running, null, { timeout: 60000 });
    const r = await page.evaluate(() => cyDebug.scriptResult());
    if (r.status !== 0) console.log('script:', r.status, r.err.trim());
  }
  await page.waitForTimeout(Number(process.env.WAIT || 800));
  await page.screenshot({ path: out });
  console.log('screen', await page.evaluate(() => cyDebug.screen()), 'first frame ms',
    await page.evaluate(() => cyDebug.firstFrameMs()));
} finally {
  await b.close();
  server.stop();
}
