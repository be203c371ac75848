// node measure.mjs [RUNS] [--slow]: time from navigation to the first frame on the canvas and until
// the other screens are in, and what the page downloads until then and in the first two seconds,
// on a fresh profile each run.
// --slow: the slow-phone profile (150 ms latency, 1.6 Mbps down, 750 kbps up, CPU 4x slower,
// cache disabled).
import { startServer, launch, ready } from './lib.mjs';

const args = process.argv.slice(2);
const slow = args.includes('--slow');
const runs = Number(args.find((a) => /^\d+$/.test(a)) || 7);
const server = await startServer();
const first = [], loaded = [], complete = [], raw = [], compiled = [], wasmEnd = [], screens = [];
let files = [];
try {
  for (let i = 0; i < runs; ++i) {
    const b = await launch();
    try {
      const page = b.context.pages()[0];
      if (slow) {
        const cdp = await b.context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
        await cdp.send('Network.emulateNetworkConditions', {
          offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
        });
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      }
      await page.goto(server.url);
      await ready(page);
      await page.waitForTimeout(slow ? 4000 : 2000);
      const r = await page.evaluate(() => {
        const entries = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')];
        const mark = (name) => (performance.getEntriesByName(name)[0] || { startTime: 0 }).startTime;
        return {
          first: cyDebug.firstFrameMs(),
          compiled: mark('cy-compiled'),
          screens: mark('cy-screens'),
          files: entries.map((e) => ({ name: e.name.replace(location.origin + '/', '') || 'index.html',
            bytes: e.encodedBodySize, raw: e.decodedBodySize, end: e.responseEnd })),
        };
      });
      first.push(r.first);
      compiled.push(r.compiled);
      screens.push(r.screens);
      wasmEnd.push((r.files.find((f) => f.name === 'campus-years.wasm') || { end: 0 }).end);
      files = r.files;
      const title = r.files.filter((f) => f.end <= r.first + 1);
      loaded.push(title.reduce((n, f) => n + f.bytes, 0));
      raw.push(title.reduce((n, f) => n + f.raw, 0));
      complete.push(Math.max(r.first, ...r.files.filter((f) => !f.name.includes('/music/')).map((f) => f.end)));
    } finally {
      await b.close();
    }
  }
} finally {
  server.stop();
}
const med = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
console.log(`${slow ? 'slow phone' : 'unthrottled'}: first frame after navigation: median ${med(first).toFixed(0)} ms, ` +
  `min ${Math.min(...first).toFixed(0)} ms, max ${Math.max(...first).toFixed(0)} ms (${runs} runs)`);
console.log(`the game's wasm arrived: median ${med(wasmEnd).toFixed(0)} ms, compiled and started: ${med(compiled).toFixed(0)} ms`);
console.log(`the other screens arrived (taps are taken from the next frame on): median ${med(screens).toFixed(0)} ms`);
console.log(`every file of the title arrived (font, pictures): median ${med(complete).toFixed(0)} ms`);
console.log(`arrived by the first frame: ${(med(loaded) / 1024).toFixed(0)} KiB sent, ${(med(raw) / 1024).toFixed(0)} KiB unpacked`);
const groups = {};
for (const f of files) {
  const g = f.name.startsWith('gen/data/') ? 'gen/data/*.svg (date pictures)'
    : f.name.startsWith('data/art/') ? 'data/art/** (pictures)'
    : f.name.startsWith('gen/music/') ? 'gen/music/* (music)' : f.name;
  groups[g] = groups[g] || { bytes: 0, raw: 0 };
  groups[g].bytes += f.bytes;
  groups[g].raw += f.raw;
}
console.log('files of the last run, sent / unpacked:');
for (const [g, n] of Object.entries(groups).sort((a, b) => b[1].raw - a[1].raw)) {
  console.log(`  ${(n.bytes / 1024).toFixed(0).padStart(6)} KiB ${(n.raw / 1024).toFixed(0).padStart(6)} KiB  ${g}`);
}
