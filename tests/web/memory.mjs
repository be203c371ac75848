// node memory.mjs [ROUNDS]: the renderer's memory over rounds of the places with music on. A round
// plays every place's clip in turn, as walking through the places does (each screen asks the page
// for its clip), with the title's tap to let sound start; the memory is the resident size of the
// page's renderer processes (/proc/PID/status VmRSS), read after each round as it is and again
// after a garbage collection (what a phone short of memory would do).
import { readFileSync, readdirSync } from 'node:fs';
import { startServer, launch, ready } from './lib.mjs';

const rounds = Number(process.argv[2] || 8);

function rendererKiB(profile) {
  let kib = 0;
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmd.includes('--type=renderer') || !cmd.includes(profile)) continue;
      kib += Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
    } catch { /* gone */ }
  }
  return kib;
}

const server = await startServer();
const b = await launch({ extraArgs: ['--js-flags=--expose-gc'] });
try {
  const page = b.context.pages()[0];
  await page.goto(server.url);
  await ready(page);
  await page.touchscreen.tap(5, 5);
  const clips = await page.evaluate(() => cyAssets.filter((a) => a.endsWith('.ogg')));
  const rows = [];
  for (let r = 0; r <= rounds; ++r) {
    if (r > 0) {
      for (const clip of clips) {
        await page.evaluate((c) => cyPage.music(c, true), clip);
        await page.waitForFunction((c) => { const s = cyDebug.music(); return s.playing && s.clip === c; }, clip, { timeout: 20000 });
        await page.waitForTimeout(400);
      }
    }
    await page.waitForTimeout(1000);
    const m = await page.evaluate(() => cyDebug.music());
    const before = rendererKiB(b.profile) / 1024;
    await page.evaluate(() => { gc(); gc(); });
    await page.waitForTimeout(1000);
    rows.push({ round: r, before, mib: rendererKiB(b.profile) / 1024, fetches: m.fetches, kept: m.decodedKept });
  }
  console.log(`${clips.length} clips a round; renderer resident memory after each round:`);
  for (const row of rows) {
    console.log(`  round ${row.round}: ${row.before.toFixed(1)} MiB, after a collection ${row.mib.toFixed(1)} MiB ` +
      `(clips fetched so far ${row.fetches}, decoded kept ${row.kept})`);
  }
  const later = rows.slice(2).map((x) => x.mib);
  console.log(`after a collection, from round 2 on: ${Math.min(...later).toFixed(1)} - ${Math.max(...later).toFixed(1)} MiB`);
} finally {
  await b.close();
  server.stop();
}
