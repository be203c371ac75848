// node shot.mjs OUT.png: the title screen as a phone shows it (for looking at by hand).
import { startServer, launch, ready } from './lib.mjs';

const server = await startServer();
const b = await launch();
try {
  const page = b.context.pages()[0] || await b.context.newPage();
  page.on('console', (m) => console.log('page:', m.text()));
  page.on('pageerror', (e) => console.log('page error:', e.message));
  await page.goto(server.url);
  await ready(page);
  await page.waitForTimeout(Number(process.env.WAIT || 800));
  await page.screenshot({ path: process.argv[2] || 'out/title.png' });
  console.log('screen', await page.evaluate(() => cyDebug.screen()), 'first frame ms',
    await page.evaluate(() => cyDebug.firstFrameMs()));
} finally {
  await b.close();
  server.stop();
}
