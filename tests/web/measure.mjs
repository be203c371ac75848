// node measure.mjs [RUNS]: time from navigation to the first frame on the canvas, and what the
// page downloads until then and in the first two seconds, on a fresh profile each run.
import { startServer, launch, ready } from './lib.mjs';

const runs = Number(process.argv[2] || 5);
const server = await startServer();
const first = [], loaded = [], complete = [];
let files = [];
try {
  for (let i = 0; i < runs; ++i) {
    const b = await launch();
    try {
      const page = b.context.pages()[0];
      await page.goto(server.url);
      await ready(page);
      await page.waitForTimeout(2000);
      const r = await page.evaluate(() => {
        const entries = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')];
        return {
          first: cyDebug.firstFrameMs(),
          files: entries.map((e) => ({ name: e.name.replace(location.origin + '/', '') || 'index.html',
            bytes: e.encodedBodySize, end: e.responseEnd })),
        };
      });
      first.push(r.first);
      files = r.files;
      loaded.push(r.files.reduce((n, f) => n + f.bytes, 0));
      complete.push(Math.max(r.first, ...r.files.map((f) => f.end)));
    } finally {
      await b.close();
    }
  }
} finally {
  server.stop();
}
const med = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
console.log(`first frame after navigation: median ${med(first).toFixed(0)} ms, ` +
  `min ${Math.min(...first).toFixed(0)} ms, max ${Math.max(...first).toFixed(0)} ms (${runs} runs)`);
console.log(`every file of the title arrived (font, pictures): median ${med(complete).toFixed(0)} ms`);
console.log(`downloaded in the first 2 s: ${(med(loaded) / 1024).toFixed(0)} KiB in ${files.length} files`);
const groups = {};
for (const f of files) {
  const g = f.name.startsWith('gen/data/') ? 'gen/data/*.svg (date pictures)'
    : f.name.startsWith('data/art/') ? 'data/art/** (pictures)' : f.name;
  groups[g] = (groups[g] || 0) + f.bytes;
}
for (const [g, n] of Object.entries(groups).sort((a, b) => b[1] - a[1])) console.log(`  ${(n / 1024).toFixed(0).padStart(6)} KiB  ${g}`);
