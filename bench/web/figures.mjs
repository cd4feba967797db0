// Figures of the web edition in headless Chromium: what a first visit and a visit from the service
// worker's cache transfer, the time from navigation to the board drawn (with network, and offline
// from the cache), and the time the page takes to handle a mouse release on the board. A
// benchmark, not a test: it prints and asserts nothing.
// Usage: node bench/web/figures.mjs [SITE-FOLDER [ENGINEFACTS.js]] (after `cd tests/web && npm ci`)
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

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = path.resolve(process.argv[2] || path.join(repo, 'build-web', 'site'));
const facts = process.argv[3] || path.join(site, '..', 'tests', 'web', 'kugelwirr_enginefacts.js');
const sleep = ms => new Promise(r => setTimeout(r, ms));
const median = values => { const s = [...values].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const kb = bytes => (bytes / 1024).toFixed(1);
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
  console.error('figures: gave up after 15 minutes');
  for (const b of browsers) b.process()?.kill('SIGKILL');
  for (const c of children) c.kill();
  process.exit(1);
}, 15 * 60 * 1000);

// The site served by serve.mjs behind a proxy that notes every file the server sends, whoever
// asks for it: the page or its service worker, whose downloads the page's own network events do
// not show. The worker checks each file with the server first (max-age=0), which the request says;
// a file it finds unchanged comes back without its bytes and counts for nothing.
async function startServer() {
  const child = spawn(process.execPath, [path.join(repo, 'web', 'serve.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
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
      answer.pipe(response);
      const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/\/$/, '/index.html').slice(1);
      if (answer.statusCode === 200) log.push({ name, worker: /no-cache|max-age=0/.test(request.headers['cache-control'] || '') && !request.headers['service-worker'] });
    });
    forward.on('error', () => response.destroy());
    request.pipe(forward);
  });
  const sockets = new Set();
  proxy.on('connection', s => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  await new Promise(r => proxy.listen(0, '127.0.0.1', r));
  return {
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

function transfer(entries) {
  const files = entries.map(e => ({ name: e.name, raw: fs.statSync(path.join(site, e.name)).size, gzip: gzipSize(path.join(site, e.name)) }));
  return { files, raw: files.reduce((s, f) => s + f.raw, 0), gzip: files.reduce((s, f) => s + f.gzip, 0) };
}
const describe = t => `${t.files.length} files, ${kb(t.raw)} KB, gzipped ${kb(t.gzip)} KB`;

// From the navigation to the frame after the board's picture is decoded on a ready page.
async function boardDrawn(page, url) {
  await bounded(page.goto(url, { timeout: 30000 }), 35000, 'opening the page');
  await page.waitForFunction(() => document.body.classList.contains('ready') && document.getElementById('Image1') &&
    document.getElementById('Image1').complete && document.getElementById('Image1').naturalWidth > 0, { timeout: 30000 });
  // A frame that never comes (a page the browser does not paint) ends the wait after a second.
  return page.evaluate(() => new Promise(r => {
    requestAnimationFrame(() => r(performance.now()));
    setTimeout(() => r(performance.now()), 1000);
  }));
}

// One fresh profile: the first visit, until the worker has kept the site; then a visit from the
// cache with network; then one with the network cut and the server gone.
async function visits(ratio) {
  const server = await startServer();
  const browser = await openBrowser({ ratio });
  try {
    const first = await browser.newPage();
    const firstDrawn = await boardDrawn(first, server.base + '/');
    await first.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 60000 });
    const firstLog = server.log.splice(0);
    await first.close();

    const again = await browser.newPage();
    const cachedDrawn = await boardDrawn(again, server.base + '/');
    await sleep(500);
    const cachedLog = server.log.splice(0);
    await again.close();

    await server.stop();
    const offline = await browser.newPage();
    await offline.setOfflineMode(true);
    const offlineDrawn = await boardDrawn(offline, server.base + '/');
    return {
      page: transfer(firstLog.filter(e => !e.worker)), worker: transfer(firstLog.filter(e => e.worker)),
      cached: transfer(cachedLog), firstDrawn, cachedDrawn, offlineDrawn,
    };
  } finally {
    await closeBrowser(browser);
    await server.stop().catch(() => {});
  }
}

async function releases() {
  const puzzle = JSON.parse(execFileSync(process.execPath, ['--no-experimental-fetch', facts, 'puzzle', '1'], { encoding: 'utf8', timeout: 30000 }));
  const server = await startServer();
  const browser = await openBrowser({ ratio: 1 });
  try {
    const page = await browser.newPage();
    page.setDefaultTimeout(30000);
    await page.goto(server.base + '/?seed=1', { timeout: 30000 });
    await page.waitForSelector('#TForm2[open]');
    await page.click('#TForm2-SpeedButton1');
    await page.click('#Spiel1 .title');
    await page.click('#Neu1');
    await sleep(300);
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
    await sleep(200);
    return page.evaluate(() => ({ handled: window.releaseTimes, drawn: window.frameTimes }));
  } finally {
    await closeBrowser(browser);
    await server.stop().catch(() => {});
  }
}

let failed = false;
try {
  console.log(`Load average before: ${os.loadavg().map(l => l.toFixed(2)).join(' ')} (${os.cpus().length} cores)`);
  for (const ratio of process.env.ONLY_RELEASES ? [] : [1, 2]) {
    const runs = [];
    for (let i = 0; i < 3; i++) runs.push(await visits(ratio));
    const r = runs[0];
    console.log(`Ratio ${ratio}:`);
    console.log(`  first visit, the page:            ${describe(r.page)}`);
    for (const f of [...r.page.files].sort((a, b) => b.gzip - a.gzip).slice(0, 5))
      console.log(`      ${f.name.padEnd(30)} ${String(f.raw).padStart(8)} B  gzipped ${String(f.gzip).padStart(7)} B`);
    console.log(`  first visit, the worker's copy:   ${describe(r.worker)}`);
    console.log(`  first visit in all:               ${kb(r.page.gzip + r.worker.gzip)} KB gzipped, ${kb(r.page.raw + r.worker.raw)} KB as served`);
    console.log(`  visit from the cache, with network: ${describe(r.cached)} (${r.cached.files.map(f => f.name).join(', ') || 'nothing'})`);
    const times = key => `median ${median(runs.map(x => x[key])).toFixed(0)} ms of ${runs.map(x => x[key].toFixed(0)).join(', ')}`;
    console.log(`  navigation to board drawn: first visit ${times('firstDrawn')}`);
    console.log(`                             from the cache with network ${times('cachedDrawn')}`);
    console.log(`                             offline from the cache ${times('offlineDrawn')}`);
  }
  const times = await releases();
  console.log(`Release handled: median ${median(times.handled).toFixed(1)} ms, max ${Math.max(...times.handled).toFixed(1)} ms over ${times.handled.length} releases`);
  console.log(`Release drawn (next frame): median ${median(times.drawn).toFixed(1)} ms, max ${Math.max(...times.drawn).toFixed(1)} ms`);
  console.log(`Load average after: ${os.loadavg().map(l => l.toFixed(2)).join(' ')}`);
} catch (error) {
  failed = true;
  console.error(`figures: ${error && error.stack ? error.stack : error}`);
} finally {
  for (const b of [...browsers]) await closeBrowser(b);
  for (const c of children) c.kill();
  clearTimeout(watchdog);
}
process.exit(failed ? 1 : 0);
