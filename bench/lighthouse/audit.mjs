// The outside audit of the browser build: Lighthouse's mobile profile (its default: a phone's
// screen, a slow 4G line and a 4x slower CPU, simulated) on the built page served by
// web/serve.py. node audit.mjs [RUNS] (default 3); prints each run's four scores and FCP, LCP,
// TBT and CLS, then the medians. Needs chromium on PATH and the page in build-web/site.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const HERE = dirname(fileURLToPath(import.meta.url));
const ROOT = join(HERE, '..', '..');
const SITE = process.env.CY_WEB_SITE || join(ROOT, 'build-web', 'site');
const runs = Number(process.argv[2] || 3);
const chromium = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

function serve() {
  const proc = spawn('python3', [join(ROOT, 'web', 'serve.py'), SITE, '--port', '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let out = '';
    proc.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/serving (http:\S+)/);
      if (m) resolve({ url: m[1].replace('localhost', '127.0.0.1'), stop: () => proc.kill('SIGTERM') });
    });
    proc.on('exit', (code) => reject(new Error(`web/serve.py stopped (${code})`)));
  });
}

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const METRICS = [['FCP', 'first-contentful-paint', 's'], ['LCP', 'largest-contentful-paint', 's'],
  ['TBT', 'total-blocking-time', 'ms'], ['CLS', 'cumulative-layout-shift', '']];
const server = await serve();
const dir = mkdtempSync(join(tmpdir(), 'cy-lighthouse-'));
const results = [];
try {
  for (let i = 0; i < runs; ++i) {
    const out = join(dir, `run${i}.json`);
    execFileSync(join(HERE, 'node_modules', '.bin', 'lighthouse'), [server.url, `--chrome-path=${chromium}`,
      `--chrome-flags=--headless=new --disable-gpu${process.getuid?.() === 0 ? ' --no-sandbox' : ''}`,
      `--only-categories=${CATEGORIES.join(',')}`, '--output=json', `--output-path=${out}`, '--quiet'], { stdio: 'inherit' });
    const r = JSON.parse(readFileSync(out, 'utf8'));
    const row = {};
    for (const c of CATEGORIES) row[c] = r.categories[c].score;
    for (const [name, id] of METRICS) row[name] = r.audits[id].numericValue;
    const failed = Object.entries(r.audits).filter(([, a]) => a.scoreDisplayMode === 'binary' && a.score === 0)
      .map(([id]) => id);
    results.push(row);
    const show = (name, unit) => (unit === 's' ? `${(row[name] / 1000).toFixed(2)} s` : unit === 'ms' ? `${Math.round(row[name])} ms` : row[name].toFixed(3));
    console.log(`run ${i + 1}: ${CATEGORIES.map((c) => `${c} ${row[c]}`).join(', ')}; ` +
      `${METRICS.map(([n, , u]) => `${n} ${show(n, u)}`).join(', ')}${failed.length ? `; failed: ${failed.join(' ')}` : ''}`);
  }
} finally {
  server.stop();
  rmSync(dir, { recursive: true, force: true });
}
const med = (k) => [...results.map((r) => r[k])].sort((a, b) => a - b)[Math.floor(results.length / 2)];
console.log(`median of ${runs}: ${CATEGORIES.map((c) => `${c} ${med(c)}`).join(', ')}; FCP ${(med('FCP') / 1000).toFixed(2)} s, ` +
  `LCP ${(med('LCP') / 1000).toFixed(2)} s, TBT ${Math.round(med('TBT'))} ms, CLS ${med('CLS').toFixed(3)}`);
