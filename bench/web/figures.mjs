// Figures of the web edition in headless Chromium: the bytes of a first visit (gzipped) at device
// pixel ratios 1 and 2, the time from navigation to the board drawn, and the time the page takes
// to handle a mouse release on the board. A benchmark, not a test: it prints and asserts nothing.
// Usage: node bench/web/figures.mjs [SITE-FOLDER [ENGINEFACTS.js]] (after `cd tests/web && npm ci`)
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launch } from '../../tests/web/browser.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = path.resolve(process.argv[2] || path.join(repo, 'build-web', 'site'));
const facts = process.argv[3] || path.join(site, '..', 'tests', 'web', 'kugelwirr_enginefacts.js');
const sleep = ms => new Promise(r => setTimeout(r, ms));
const median = values => { const s = [...values].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

const server = spawn(process.execPath, [path.join(repo, 'web', 'serve.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise(resolve => server.stdout.on('data', c => {
  const m = /http:\/\/127\.0\.0\.1:(\d+)/.exec(String(c));
  if (m) resolve(`http://127.0.0.1:${m[1]}`);
}));

async function firstVisit(ratio) {
  const browser = await launch({ ratio });
  try {
    const page = await browser.newPage();
    const bodies = [];
    page.on('response', async response => {
      try { bodies.push({ url: response.url(), bytes: await response.buffer() }); } catch { /* redirects have none */ }
    });
    const started = Date.now();
    await page.goto(base + '/');
    // Drawn: the page built, the board's picture decoded, and a frame gone by.
    await page.waitForFunction(() => document.body.classList.contains('ready') && document.getElementById('Image1').complete &&
      document.getElementById('Image1').naturalWidth > 0);
    const drawn = await page.evaluate(() => new Promise(r => requestAnimationFrame(() => r(performance.now()))));
    await page.waitForNetworkIdle({ idleTime: 300, timeout: 15000 }).catch(() => {});
    const wall = Date.now() - started;
    const files = bodies.map(b => ({ url: b.url.replace(base, ''), raw: b.bytes.length, gzip: zlib.gzipSync(b.bytes, { level: 9 }).length }));
    return { drawn, wall, files };
  } finally {
    await browser.close();
  }
}

async function releases() {
  const puzzle = JSON.parse(execFileSync(process.execPath, ['--no-experimental-fetch', facts, 'puzzle', '1'], { encoding: 'utf8' }));
  const browser = await launch({ ratio: 1 });
  try {
    const page = await browser.newPage();
    await page.goto(base + '/?seed=1');
    await page.waitForSelector('#TForm2[open]');
    await page.click('#TForm2-SpeedButton1');
    await page.click('#Spiel1 .title');
    await page.click('#Neu1');
    await sleep(300);
    // From the release event to the frame that shows the moved ball and its counter.
    // From the release event to the counter's change (handled) and to the next frame (drawn).
    await page.evaluate(() => {
      window.releaseTimes = [];
      window.frameTimes = [];
      let at = null;
      // Measured from the moment the page sees the release (on the window, before the game's own
      // listener), not from the input's time stamp, which includes the browser's queueing of
      // synthetic input.
      window.addEventListener('mouseup', () => { at = performance.now(); }, true);
      new MutationObserver(() => {
        if (at === null) return;
        const from = at;
        at = null;
        window.releaseTimes.push(performance.now() - from);
        requestAnimationFrame(() => window.frameTimes.push(performance.now() - from));
      }).observe(document.getElementById('Form1'), { subtree: true, attributes: true, attributeFilter: ['aria-label'] });
    });
    const o = await page.$eval('#Form1', e => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top + 69 }; });
    // Every move but the last, which starts the count-up.
    for (const m of puzzle.moves.slice(0, -1)) {
      const x = o.x + m.column * 75 + 37, y = o.y + m.row * 75 + 37;
      await page.mouse.move(x - 2, y);
      await page.mouse.move(x, y);
      await page.mouse.down({ button: m.button });
      await page.mouse.up({ button: m.button });
      await sleep(120);
    }
    return page.evaluate(() => ({ handled: window.releaseTimes, drawn: window.frameTimes }));
  } finally {
    await browser.close();
  }
}

try {
  for (const ratio of process.env.ONLY_RELEASES ? [] : [1, 2]) {
    const runs = [];
    for (let i = 0; i < 3; i++) runs.push(await firstVisit(ratio));
    const files = runs[0].files;
    const total = files.reduce((s, f) => s + f.gzip, 0), raw = files.reduce((s, f) => s + f.raw, 0);
    console.log(`Ratio ${ratio}: first visit ${files.length} files, ${(raw / 1024).toFixed(1)} KB, gzipped ${(total / 1024).toFixed(1)} KB`);
    for (const f of files.sort((a, b) => b.gzip - a.gzip).slice(0, 6))
      console.log(`    ${f.url.padEnd(32)} ${String(f.raw).padStart(8)} B  gzipped ${String(f.gzip).padStart(7)} B`);
    console.log(`  navigation to board drawn: median ${median(runs.map(r => r.drawn)).toFixed(0)} ms of ${runs.map(r => r.drawn.toFixed(0)).join(', ')}`);
  }
  const times = await releases();
  console.log(`Release handled: median ${median(times.handled).toFixed(1)} ms, max ${Math.max(...times.handled).toFixed(1)} ms over ${times.handled.length} releases`);
  console.log(`Release drawn (next frame): median ${median(times.drawn).toFixed(1)} ms, max ${Math.max(...times.drawn).toFixed(1)} ms`);
} finally {
  server.kill();
}
