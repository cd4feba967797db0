// Figures of the web edition in headless Chromium, each beside the same figure of a bare page (one
// static canvas, served in the same run) as the reference for timing: the bytes of a first visit
// (the page and its service worker) at ratios 1 and 2, the time from navigation to the board painted
// (first visit, from the cache with network, offline), and the time from a mouse release on the
// board to the frame that shows its result, over 30 releases. All of it once on every core and once
// again on two (`taskset -c 0,1`). A benchmark, not a test: it prints and asserts nothing.
// Usage: node bench/web/figures.mjs [SITE-FOLDER [ENGINEFACTS.js]] (after `cd tests/web && npm ci`)
// FIGURES_RUNS=N visits per figure (3), ONLY_RELEASES=1 the releases only, FIGURES_CORES=all|two
// one pass only.
//
// Every wait has a limit and every browser is closed (and killed if closing hangs), and a watchdog
// ends the whole run, so a page that never draws or a browser that never answers cannot leave the
// benchmark running forever.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launch } from '../../tests/web/browser.mjs';

const self = fileURLToPath(import.meta.url);
const repo = path.resolve(path.dirname(self), '..', '..');
const site = path.resolve(process.argv[2] || path.join(repo, 'build-web', 'site'));
const facts = path.resolve(process.argv[3] || path.join(site, '..', 'tests', 'web', 'kugelwirr_enginefacts.js'));
const runCount = Number(process.env.FIGURES_RUNS || 3);
const ReleaseCount = 30;
const sleep = ms => new Promise(r => setTimeout(r, ms));
const median = values => { const s = [...values].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const kb = bytes => (bytes / 1024).toFixed(1);
const ms = value => `${value.toFixed(1)} ms`;
const gzipped = new Map();
const gzipSize = file => {
  if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length);
  return gzipped.get(file);
};

// Rejects with the step's name when `promise` takes longer than `ms`.
// The step itself may still fail after the limit has passed; that late failure is its own, and is
// caught here so it cannot end the run.
function bounded(promise, ms, step) {
  let timer;
  promise = Promise.resolve(promise);
  promise.catch(() => {});
  return Promise.race([promise, new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${step}: no end after ${ms} ms`)), ms); })])
    .finally(() => clearTimeout(timer));
}

const browsers = new Set();
const children = new Set();
async function closeBrowser(browser) {
  browsers.delete(browser);
  try {
    await bounded(browser.close(), 10000, 'closing the browser');
  } catch {
    browser.process()?.kill('SIGKILL');
  }
}
async function openBrowser(options) {
  const browser = await bounded(launch(options), 30000, 'starting the browser');
  browsers.add(browser);
  return browser;
}
// A browser that goes away mid-step (its targets closed) rejects promises puppeteer made on its
// own; they say nothing about the figures, so they are named and the run goes on.
process.on('unhandledRejection', error => console.error(`figures: a late failure, ignored: ${error && error.message}`));
const watchdog = setTimeout(() => {
  console.error('figures: gave up after 20 minutes');
  for (const b of browsers) b.process()?.kill('SIGKILL');
  for (const c of children) c.kill('SIGKILL');
  process.exit(1);
}, 20 * 60 * 1000);

// The reference page: one canvas drawn by an inline script, which draws again and changes the
// canvas's label at every mouse release, as the game changes a counter's.
function makeBarePage() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kugelwirr-bare-'));
  fs.writeFileSync(path.join(folder, 'index.html'), `<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1"><title>bare</title></head>
<body style="margin:0;background:#000">
<div id="Form1" style="position:relative;width:625px;height:447px;margin:16px"><canvas id="Image1" width="380" height="378" style="position:absolute;left:0;top:69px"></canvas></div>
<script>
const canvas = document.getElementById('Image1'), context = canvas.getContext('2d');
context.fillStyle = '#c06020';
context.fillRect(0, 0, 380, 378);
let releases = 0;
document.addEventListener('mouseup', e => {
  context.fillStyle = releases % 2 ? '#c06020' : '#2b6d9e';
  context.fillRect(e.offsetX - 25, e.offsetY - 25, 50, 50);
  canvas.setAttribute('aria-label', String(++releases));
});
document.addEventListener('contextmenu', e => e.preventDefault());
</script>
</body></html>
`);
  return folder;
}

// A folder served by serve.mjs behind a proxy that notes every file the server sends and the bytes
// of its body as they go out (compressed, if the server compresses), whoever asks for it: the page
// or its service worker, whose downloads the page's own network events do not show. The worker
// checks each file with the server first (no-cache or max-age=0), which the request says; a file it
// finds unchanged comes back without its bytes and counts for nothing.
async function startServer(root) {
  const child = spawn(process.execPath, [path.join(repo, 'web', 'serve.mjs'), root, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  children.add(child);
  const target = await bounded(new Promise((resolve, reject) => {
    child.stdout.on('data', c => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)/.exec(String(c));
      if (m) resolve(Number(m[1]));
    });
    child.on('exit', code => reject(new Error(`server ended with ${code}`)));
  }), 10000, 'starting the server');
  const log = [];
  const proxy = http.createServer((request, response) => {
    const forward = http.request({ host: '127.0.0.1', port: target, path: request.url, method: request.method, headers: request.headers }, answer => {
      response.writeHead(answer.statusCode, answer.headers);
      const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/\/$/, '/index.html').slice(1);
      if (answer.statusCode === 200) {
        const entry = { name, wire: 0, worker: /no-cache|max-age=0/.test(request.headers['cache-control'] || '') && !request.headers['service-worker'] };
        log.push(entry);
        answer.on('data', chunk => { entry.wire += chunk.length; });
      }
      answer.pipe(response);
    });
    forward.on('error', () => response.destroy());
    request.pipe(forward);
  });
  const sockets = new Set();
  proxy.on('connection', s => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  await new Promise(r => proxy.listen(0, '127.0.0.1', r));
  return {
    root,
    base: `http://127.0.0.1:${proxy.address().port}`,
    log,
    // Nothing answers any more: the server gone, as when the network is cut.
    stop: async () => {
      for (const s of sockets) s.destroy();
      await new Promise(r => proxy.close(r));
      child.kill();
      children.delete(child);
    },
  };
}

// What the server sent (`wire`), the files' own sizes (`raw`) and what they would be gzipped at
// level 9 (`gzip`, for a server that compresses).
function transfer(root, entries) {
  const files = entries.map(e => ({ name: e.name, wire: e.wire, raw: fs.statSync(path.join(root, e.name)).size, gzip: gzipSize(path.join(root, e.name)) }));
  const sum = key => files.reduce((s, f) => s + f[key], 0);
  return { files, wire: sum('wire'), raw: sum('raw'), gzip: sum('gzip') };
}
const describe = t => `${t.files.length} files, ${kb(t.wire)} KB sent (${kb(t.raw)} KB as files, ${kb(t.gzip)} KB gzipped)`;

// From the navigation to the first frame that paints the board's picture: the element `Image1`
// laid out, visible and, for a picture, loaded. Looked for at every frame from the start of the
// document, so it needs nothing from the page and measures the bare page the same way.
async function boardPainted(page, url) {
  await page.evaluateOnNewDocument(() => {
    const shown = () => {
      const board = document.getElementById('Image1');
      if (!board || (board.tagName === 'IMG' && !(board.complete && board.naturalWidth > 0))) return false;
      return board.getClientRects().length > 0 && getComputedStyle(board).visibility === 'visible';
    };
    const look = time => { if (shown()) window.boardPainted = time; else requestAnimationFrame(look); };
    requestAnimationFrame(look);
  });
  await bounded(page.goto(url, { timeout: 30000 }), 35000, 'opening the page');
  await page.waitForFunction(() => window.boardPainted !== undefined, { timeout: 30000 });
  return page.evaluate(() => window.boardPainted);
}

// One fresh profile: the first visit, until the worker (if any) has kept what it keeps; then a
// visit from the cache with network; then one with the network cut and the server gone.
async function visits(root, ratio) {
  const server = await startServer(root);
  const browser = await openBrowser({ ratio });
  try {
    const first = await browser.newPage();
    const firstDrawn = await boardPainted(first, server.base + '/');
    const hasWorker = fs.existsSync(path.join(root, 'sw.js'));
    if (hasWorker) await first.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 60000 });
    // Whatever the worker or the page still fetch on their own at the first visit.
    await sleep(1000);
    const firstLog = server.log.splice(0);
    await first.close();
    const result = { page: transfer(root, firstLog.filter(e => !e.worker)), worker: transfer(root, firstLog.filter(e => e.worker)), firstDrawn };
    if (!hasWorker) return result;

    const again = await browser.newPage();
    result.cachedDrawn = await boardPainted(again, server.base + '/');
    await sleep(500);
    result.cached = transfer(root, server.log.splice(0));
    await again.close();

    await server.stop();
    const offline = await browser.newPage();
    await offline.setOfflineMode(true);
    result.offlineDrawn = await boardPainted(offline, server.base + '/');
    return result;
  } finally {
    await closeBrowser(browser);
    await server.stop().catch(() => {});
  }
}

// Notes, for every release, the time from the moment the page sees it (on the window, before the
// page's own listeners; not the input's time stamp, which includes the browser's queueing of
// synthetic input) to the change of a label under `root` (handled) and to the next frame (drawn).
async function watchReleases(page, root) {
  await page.evaluate(root => {
    window.releaseTimes = [];
    window.frameTimes = [];
    let at = null;
    window.addEventListener('mouseup', () => { at = performance.now(); }, true);
    new MutationObserver(() => {
      if (at === null) return;
      const from = at;
      at = null;
      window.releaseTimes.push(performance.now() - from);
      requestAnimationFrame(() => window.frameTimes.push(performance.now() - from));
    }).observe(document.querySelector(root), { subtree: true, attributes: true, attributeFilter: ['aria-label'] });
  }, root);
}

async function release(page, x, y, button) {
  const before = await page.evaluate(() => window.frameTimes.length);
  await page.mouse.move(x - 2, y);
  await page.mouse.move(x, y);
  await page.mouse.down({ button });
  await page.mouse.up({ button });
  await page.waitForFunction(n => window.frameTimes.length > n, { timeout: 5000 }, before).catch(() => {});
  await sleep(80);
}

// 30 releases that each move a ball: the solutions of the first puzzles of seeds 1, 2, …, each
// but its last move, which would start the count-up.
async function gameReleases() {
  const server = await startServer(site);
  const browser = await openBrowser({ ratio: 1 });
  const times = { handled: [], drawn: [] };
  try {
    for (let seed = 1; times.drawn.length < ReleaseCount && seed <= 10; seed++) {
      const puzzle = JSON.parse(execFileSync(process.execPath, ['--no-experimental-fetch', facts, 'puzzle', String(seed)], { encoding: 'utf8', timeout: 30000 }));
      const page = await browser.newPage();
      page.setDefaultTimeout(30000);
      await page.goto(`${server.base}/?seed=${seed}`, { timeout: 30000 });
      await page.waitForSelector('#TForm2[open]');
      await page.click('#TForm2-SpeedButton1');
      await page.waitForFunction(() => !document.querySelector('#TForm2'));
      await page.click('#Spiel1 .title');
      await page.click('#Neu1');
      await sleep(300);
      await watchReleases(page, '#Form1');
      const o = await page.$eval('#Form1', e => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top + 69 }; });
      for (const m of puzzle.moves.slice(0, -1).slice(0, ReleaseCount - times.drawn.length))
        await release(page, o.x + m.column * 75 + 37, o.y + m.row * 75 + 37, m.button);
      const t = await page.evaluate(() => ({ handled: window.releaseTimes, drawn: window.frameTimes }));
      times.handled.push(...t.handled);
      times.drawn.push(...t.drawn);
      await page.close();
    }
    return times;
  } finally {
    await closeBrowser(browser);
    await server.stop().catch(() => {});
  }
}

async function bareReleases(bare) {
  const server = await startServer(bare);
  const browser = await openBrowser({ ratio: 1 });
  try {
    const page = await browser.newPage();
    page.setDefaultTimeout(30000);
    await page.goto(server.base + '/', { timeout: 30000 });
    await watchReleases(page, 'body');
    const o = await page.$eval('#Image1', e => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top }; });
    for (let i = 0; i < ReleaseCount; i++)
      await release(page, o.x + (i % 5) * 75 + 37, o.y + Math.floor(i / 5) % 5 * 75 + 37, i % 2 ? 'right' : 'left');
    return await page.evaluate(() => ({ handled: window.releaseTimes, drawn: window.frameTimes }));
  } finally {
    await closeBrowser(browser);
    await server.stop().catch(() => {});
  }
}

const spread = values => values.length ? `median ${ms(median(values))}, max ${ms(Math.max(...values))}` : 'none';
const all = values => values.map(v => v.toFixed(0)).join(', ');

async function pass(cores) {
  const bare = makeBarePage();
  try {
    console.log(`== ${cores}: ${os.cpus().length} cores on the machine, load average ${os.loadavg().map(l => l.toFixed(2)).join(' ')}`);
    for (const ratio of process.env.ONLY_RELEASES ? [] : [1, 2]) {
      // The game and the bare page alternate, each in a fresh profile.
      const runs = [], bareRuns = [];
      for (let i = 0; i < runCount; i++) {
        bareRuns.push(await visits(bare, ratio));
        runs.push(await visits(site, ratio));
      }
      const r = runs[0];
      console.log(`Ratio ${ratio}:`);
      console.log(`  first visit, the page:              ${describe(r.page)}`);
      for (const f of [...r.page.files].sort((a, b) => b.wire - a.wire).slice(0, 6))
        console.log(`      ${f.name.padEnd(30)} ${String(f.wire).padStart(8)} B sent  (${f.raw} B, gzipped ${f.gzip} B)`);
      console.log(`  first visit, the worker's copies:   ${describe(r.worker)}`);
      console.log(`  first visit in all:                 ${kb(r.page.wire + r.worker.wire)} KB sent, ${kb(r.page.gzip + r.worker.gzip)} KB gzipped; bare page ${kb(bareRuns[0].page.wire)} KB`);
      if (r.cached)
        console.log(`  visit from the cache, with network: ${describe(r.cached)} (${r.cached.files.map(f => f.name).join(', ') || 'nothing'})`);
      const times = (list, key) => `median ${median(list.map(x => x[key])).toFixed(0)} ms (${all(list.map(x => x[key]))})`;
      const firstGame = median(runs.map(x => x.firstDrawn)), firstBare = median(bareRuns.map(x => x.firstDrawn));
      console.log(`  board painted after navigation, first visit: ${times(runs, 'firstDrawn')}; bare page ${times(bareRuns, 'firstDrawn')}; ratio ${(firstGame / firstBare).toFixed(2)}`);
      if (r.cached) {
        console.log(`                            from the cache with network: ${times(runs, 'cachedDrawn')}`);
        console.log(`                            offline from the cache: ${times(runs, 'offlineDrawn')}`);
      }
    }
    const game = await gameReleases();
    const reference = await bareReleases(bare);
    console.log(`Release to the frame that shows it, over ${game.drawn.length} releases: ${spread(game.drawn)}; bare page ${spread(reference.drawn)} over ${reference.drawn.length}`);
    console.log(`Release handled (the label changed):               ${spread(game.handled)}; bare page ${spread(reference.handled)}`);
    console.log(`  every release drawn, ms: ${all(game.drawn)}`);
    console.log(`Load average after: ${os.loadavg().map(l => l.toFixed(2)).join(' ')}`);
  } finally {
    fs.rmSync(bare, { recursive: true, force: true });
  }
}

// The two-core pass is this script again under taskset, so that the server, node and every
// browser process share the same two cores.
function twoCorePass() {
  return new Promise((resolve, reject) => {
    const child = spawn('taskset', ['-c', '0,1', process.execPath, self, site, facts],
      { stdio: 'inherit', env: { ...process.env, FIGURES_CORES: 'two' } });
    children.add(child);
    child.on('error', reject);
    child.on('exit', code => { children.delete(child); code === 0 ? resolve() : reject(new Error(`the two-core pass ended with ${code}`)); });
  });
}

let failed = false;
try {
  const cores = process.env.FIGURES_CORES;
  if (cores !== 'two') await pass('every core');
  if (cores === 'two') await pass('two cores (taskset -c 0,1)');
  else if (!cores) await twoCorePass();
} catch (error) {
  failed = true;
  console.error(`figures: ${error && error.stack ? error.stack : error}`);
} finally {
  for (const b of [...browsers]) await closeBrowser(b);
  for (const c of children) c.kill();
  clearTimeout(watchdog);
}
process.exit(failed ? 1 : 0);
