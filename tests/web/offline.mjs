// The installable app and play without network: the manifest and its icons, the service worker's
// cache after one visit, a new build replacing the old one only once it is complete, and a damaged
// copy replaced from the server.
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { closeInfo, picturesLoaded, menu, newGame, clickHollow, waitCounter, sleep } from './game.mjs';
import { languages, words, notice, waitNotice } from './loading.mjs';

// The width and height a PNG states in its header.
function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(1, 4)], [0x50, 0x4e, 0x47], 'a PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

// A copy of the built site in a folder of its own, which a test may change as a new build would.
function copySite(site) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kugelwirr-site-'));
  fs.cpSync(site, folder, { recursive: true });
  return folder;
}

// Lists the files again and writes sw.js with the same script the build runs.
function rebuildWorker(repo, folder) {
  execFileSync(process.execPath, [path.join(repo, 'web', 'offline', 'build.mjs'), folder], { stdio: 'ignore' });
  return /const VERSION = "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1];
}

// serve.mjs on one port that stays the same across a stop and a start, as the worker is kept per origin.
function server(repo, folder) {
  let child = null, port = 0;
  const start = () => new Promise((resolve, reject) => {
    child = spawn(process.execPath, [path.join(repo, 'web', 'serve.mjs'), folder, String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
    const timer = setTimeout(() => reject(new Error('server did not start')), 10000);
    child.stdout.on('data', chunk => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)/.exec(String(chunk));
      if (m) { clearTimeout(timer); port = Number(m[1]); resolve(`http://127.0.0.1:${port}`); }
    });
    child.on('exit', code => { clearTimeout(timer); reject(new Error(`server ended with ${code}`)); });
  });
  const stop = () => new Promise(resolve => {
    if (!child || child.exitCode !== null || child.signalCode !== null) { resolve(); return; }
    child.on('exit', () => resolve());
    child.kill();
  });
  return { start, stop };
}

// Opens the game and waits until the service worker has kept every file and is active.
async function visit(browser, base, { offline = false } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', e => page.errors.push(String(e)));
  if (offline) await page.setOfflineMode(true);
  await page.goto(base + '/?seed=1');
  await page.waitForSelector('#TForm2[open]');
  await closeInfo(page);
  await picturesLoaded(page);
  await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 20000 });
  return page;
}

// The files in the page's build's cache, by their names in the site.
const keptFiles = page => page.evaluate(async () => {
  const cache = await caches.open((await caches.keys()).find(n => n !== 'kugelwirr-buch'));
  return (await cache.keys()).map(r => new URL(r.url).pathname.slice(1)).sort();
});
const siteCaches = page => page.evaluate(async () => (await caches.keys()).filter(n => n !== 'kugelwirr-buch').sort());
const helpText = page => page.evaluate(async () => (await fetch('kgwr13.html')).text());

// Waits, within a limit, until the caches are `expected`, and then compares them.
async function settledCaches(page, expected) {
  for (let waited = 0; waited < 10000 && JSON.stringify(await siteCaches(page)) !== JSON.stringify(expected); waited += 200) await sleep(200);
  assert.deepEqual(await siteCaches(page), expected);
}

// The first move of seed 1's solution, seen in its ball's counter.
async function firstMove(page, puzzle) {
  await newGame(page);
  const move = puzzle.moves[0];
  await clickHollow(page, move.column, move.row, move.button);
  await waitCounter(page, `ledlabel${move.ball + 2}`, 7);
}

const newHelp = '<!-- zweiter Bau -->';

export const tests = [
  ['the manifest names the game in German with the page\'s colours and every icon at the size it states', async ({ base, launch, repo }) => {
    // Would catch a wrong content type, a missing or absolute field, an icon file that is missing or
    // of another size than listed, a size of the icon set left out, and a manifest the browser
    // would not offer to install.
    const response = await fetch(base + '/manifest.webmanifest');
    assert.equal(response.headers.get('content-type'), 'application/manifest+json');
    const manifest = await response.json();
    assert.equal(manifest.name, 'Kugelwirr');
    assert.equal(manifest.short_name, 'Kugelwirr');
    assert.equal(manifest.lang, 'de');
    assert.equal(manifest.display, 'standalone');
    for (const field of ['start_url', 'scope']) assert.match(manifest[field], /^\.\//, `${field} relative`);
    assert.equal((await fetch(base + '/sw.js')).headers.get('content-type'), 'text/javascript; charset=utf-8');

    const stated = [];
    for (const icon of manifest.icons) {
      const file = await fetch(base + '/' + icon.src);
      assert.equal(file.status, 200, icon.src);
      const bytes = Buffer.from(await file.arrayBuffer());
      if (icon.type === 'image/svg+xml') {
        assert.equal(icon.sizes, 'any');
        assert.match(bytes.toString('utf8'), /<svg /);
        continue;
      }
      assert.equal(icon.type, 'image/png');
      const [width, height] = pngSize(bytes);
      assert.equal(icon.sizes, `${width}x${height}`, icon.src);
      assert.deepEqual(bytes, fs.readFileSync(path.join(repo, 'assets', 'icon', path.basename(icon.src))), icon.src);
      stated.push(width);
    }
    const made = fs.readdirSync(path.join(repo, 'assets', 'icon')).map(f => /^kugelwirr-(\d+)\.png$/.exec(f)).filter(Boolean).map(m => Number(m[1]));
    assert.deepEqual([...stated].sort((a, b) => a - b), [...made].sort((a, b) => a - b));
    for (const size of [192, 512]) assert.ok(stated.includes(size), `${size} for installing`);

    const browser = await launch();
    try {
      const page = await browser.newPage();
      await page.goto(base + '/?seed=1');
      await page.waitForSelector('#TForm2[open]');
      const colours = await page.evaluate(() => ({
        page: getComputedStyle(document.body).backgroundColor,
        game: getComputedStyle(document.getElementById('Form1')).backgroundColor,
        meta: document.querySelector('meta[name="theme-color"]').content,
      }));
      const rgb = hex => `rgb(${[1, 3, 5].map(i => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
      assert.equal(rgb(manifest.background_color), colours.page);
      assert.equal(rgb(manifest.theme_color), colours.game);
      assert.equal(colours.meta, manifest.theme_color);
      await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 20000 });
      const session = await page.createCDPSession();
      const seen = await session.send('Page.getAppManifest');
      assert.deepEqual(seen.errors, []);
      assert.equal(seen.url, base + '/manifest.webmanifest');
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    } finally {
      await browser.close();
    }
  }],

  ['after one visit the game starts, draws its board, opens its dialogs and takes a move with the network cut and the server gone', async ({ site, repo, launch, engineFacts }) => {
    // Would catch a file this visitor needs left out of the worker's cache (also the pictures of its
    // language and ratio that the first screen does not show), the other ratio's or language's files
    // downloaded at the first visit, a page that is not answered from the cache (also with ?seed= in
    // its address), a worker that waits on the network it cannot reach, and a file first asked for
    // later that is not kept then.
    const puzzle = engineFacts('puzzle', '1');
    for (const { ratio, accept, language } of [{ ratio: 1, accept: 'de-DE,de', language: 'de' }, { ratio: 2, accept: 'en-US,en', language: 'en' }]) {
      const folder = copySite(site);
      const served = server(repo, folder);
      const browser = await launch({ ratio, languages: accept });
      try {
        const base = await served.start();
        const first = await visit(browser, base);
        const kept = await keptFiles(first);
        const listed = fs.readdirSync(folder, { recursive: true })
          .filter(f => f !== 'sw.js' && fs.statSync(path.join(folder, f)).isFile()).sort();
        const twin = f => f.replace(/^(.*\/)?([^-@./]+)(.*)$/, '$1$2_en$3');
        const otherLanguage = f => (language === 'de' ? /_en[-@.]/.test(f) : listed.includes(twin(f)) && !/_en[-@.]/.test(f));
        const otherRatio = f => f.startsWith('pictures/') && (ratio === 1) === /@2x\./.test(f);
        const expected = listed.filter(f => !otherLanguage(f) && !otherRatio(f));
        assert.deepEqual(kept, expected, `ratio ${ratio}, ${language}`);
        assert.ok(listed.some(otherLanguage) && listed.some(otherRatio));
        await first.close();
        await served.stop();

        const page = await visit(browser, base, { offline: true });
        assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the page is the worker\'s');
        assert.ok(await page.$eval('#Image1', i => i.complete && i.naturalWidth > 0), 'the board is drawn');
        await firstMove(page, puzzle);
        // The sounds, the help page and the highscore dialog's picture too are there without network.
        assert.equal(await page.evaluate(async () => (await fetch('sounds/MOVE.wav')).status), 200);
        assert.equal(await page.evaluate(async help => (await fetch(help)).status, language === 'en' ? 'kgwr13_en.html' : 'kgwr13.html'), 200);
        await menu(page, 'Spiel1', 'Highscoreanzeigen1');
        await page.waitForSelector('#TForm5[open]');
        await picturesLoaded(page);
        assert.ok(await page.$eval('#TForm5-Image1', i => i.complete && i.naturalWidth > 0), 'the highscore picture is drawn');
        assert.deepEqual(page.errors, []);

        // A file of the other ratio comes with network, and is kept from then on.
        const other = ratio === 1 ? 'pictures/board@2x.png' : 'pictures/board.png';
        await assert.rejects(page.evaluate(async f => (await fetch(f)).status, other));
        await served.start();
        assert.equal(await page.evaluate(async f => (await fetch(f)).status, other), 200);
        assert.ok((await keptFiles(page)).includes(other), 'kept once asked for');
      } finally {
        await browser.close();
        await served.stop();
        fs.rmSync(folder, { recursive: true, force: true });
      }
    }
  }],

  ['the worker is registered only once the first screen stands with all its pictures', async ({ base, launch }) => {
    // Would catch a registration at the page's load, whose downloads compete with the pictures
    // and the game's start.
    const browser = await launch();
    try {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        const register = ServiceWorkerContainer.prototype.register;
        ServiceWorkerContainer.prototype.register = function (...args) {
          window.registration = { at: performance.now(), infoOpen: document.querySelector('#TForm2[open]') !== null };
          return register.apply(this, args);
        };
      });
      // A slow network: the game's code comes late, after the page itself has loaded.
      await page.setRequestInterception(true);
      page.on('request', r => {
        if (/kugelwirr\.wasm/.test(r.url())) setTimeout(() => r.continue(), 1500);
        else r.continue();
      });
      await page.goto(base + '/?seed=1');
      await page.waitForSelector('#TForm2[open]');
      await picturesLoaded(page);
      await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 20000 });
      const seen = await page.evaluate(() => ({
        registration: window.registration,
        shown: [...document.images].filter(i => i.currentSrc).map(i => i.currentSrc),
        ends: Object.fromEntries(performance.getEntriesByType('resource').map(e => [e.name, e.responseEnd])),
      }));
      assert.ok(seen.registration.infoOpen, 'the game waits for the player');
      assert.ok(seen.shown.some(s => s.endsWith('/pictures/info.png')) && seen.shown.some(s => s.endsWith('/pictures/board.png')));
      const code = Object.keys(seen.ends).filter(n => /kugelwirr\.(js|wasm)/.test(n));
      assert.equal(code.length, 2);
      for (const file of [...seen.shown, ...code]) {
        assert.ok(file in seen.ends, file);
        assert.ok(seen.ends[file] <= seen.registration.at, `${file} before the worker`);
      }
    } finally {
      await browser.close();
    }
  }],

  ['a new build shows on the visit after the one that found it, a running page keeps its own build, and the old cache goes', async ({ site, repo, launch }) => {
    // Would catch a worker that keeps serving the old files, a visit from the cache that waits for
    // the server before it answers, a running page that gets files of the new build mixed into its
    // own (here the help page it fetches later), and old caches left behind.
    const folder = copySite(site);
    const served = server(repo, folder);
    const browser = await launch();
    try {
      const base = await served.start();
      const oldVersion = rebuildWorker(repo, folder);
      await (await visit(browser, base)).close();
      const running = await visit(browser, base); // opened from the cache
      assert.deepEqual(await siteCaches(running), [`kugelwirr-${oldVersion}`]);

      fs.appendFileSync(path.join(folder, 'kgwr13.html'), newHelp);
      const newVersion = rebuildWorker(repo, folder);
      assert.notEqual(newVersion, oldVersion);

      // Answered from the cache at once; the new build is fetched behind it.
      const finding = await visit(browser, base);
      assert.ok(!(await helpText(finding)).endsWith(newHelp), 'the visit that finds the new build still shows the old one');
      await settledCaches(finding, [`kugelwirr-${newVersion}`, `kugelwirr-${oldVersion}`].sort());

      const next = await visit(browser, base);
      assert.ok((await helpText(next)).endsWith(newHelp), 'the new build\'s help');
      assert.ok(!(await helpText(running)).endsWith(newHelp), 'the running page keeps its build\'s help');
      assert.ok(!(await helpText(finding)).endsWith(newHelp), 'so does the page that found the new build');

      await running.close();
      await finding.close();
      await next.reload();
      await next.waitForSelector('#TForm2[open]');
      await settledCaches(next, [`kugelwirr-${newVersion}`]);
      assert.ok((await helpText(next)).endsWith(newHelp));
    } finally {
      await browser.close();
      await served.stop();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }],

  ['a new build whose download fails leaves the old one whole and playable', async ({ site, repo, launch, engineFacts }) => {
    // Would catch a worker that takes over with half its files, or answers from a half-filled cache.
    const puzzle = engineFacts('puzzle', '1');
    const folder = copySite(site);
    const served = server(repo, folder);
    const browser = await launch();
    try {
      const base = await served.start();
      const oldVersion = rebuildWorker(repo, folder);
      await (await visit(browser, base)).close();

      fs.appendFileSync(path.join(folder, 'kgwr13.html'), newHelp);
      rebuildWorker(repo, folder);
      // Listed in the new worker, but the server no longer has it.
      fs.rmSync(path.join(folder, 'sounds', 'MOVE.wav'));

      const page = await visit(browser, base);
      assert.ok(!(await helpText(page)).endsWith(newHelp), 'still the old build');
      await settledCaches(page, [`kugelwirr-${oldVersion}`]);
      assert.equal(await page.evaluate(async () => (await fetch('sounds/MOVE.wav')).status), 200);
      await firstMove(page, puzzle);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      await served.stop();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }],
  ['a damaged copy of the game in the offline cache is replaced from the server, and offline the page says so', async ({ site, repo, launch }) => {
    // Would catch a worker that keeps answering with a wasm that does not compile or a script that
    // does not run (a grey page on every reload), a repair that loops, and a page without a word
    // when the repair needs the network.
    const folder = copySite(site);
    const served = server(repo, folder);
    const base = await served.start();
    // The wasm that does not compile, and the game's script that does not run.
    const cases = [[languages[0], 'kugelwirr.wasm', [1, 2, 3, 4, 5, 6, 7, 8]], [languages[1], 'kugelwirr.js', [...Buffer.from('Module = (;')]]];
    const profiles = [];
    let browser = null;
    try {
      for (const [[accept, language], file, bytes] of cases) {
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kugelwirr-profile-'));
        profiles.push(profile);
        // A browser of its own for each step, so that no copy of the good script in its memory stands in.
        const open = async () => {
          if (browser) await browser.close();
          browser = await launch({ languages: accept, profile });
          return browser.newPage();
        };
        const damage = page => page.evaluate(async (file, bytes) => {
          const name = (await caches.keys()).find(n => n !== 'kugelwirr-buch');
          await (await caches.open(name)).put(new URL(file, location.href).href,
            new Response(new Uint8Array(bytes), { headers: { 'Content-Type': file.endsWith('.js') ? 'text/javascript' : 'application/wasm' } }));
        }, file, bytes);
        const keptLength = page => page.evaluate(async file => {
          const name = (await caches.keys()).find(n => n !== 'kugelwirr-buch');
          return (await (await (await caches.open(name)).match(new URL(file, location.href).href)).arrayBuffer()).byteLength;
        }, file);

        let page = await open();
        await page.goto(base + '/?seed=1');
        await page.waitForSelector('#TForm2[open]');
        await closeInfo(page);
        await picturesLoaded(page);
        await page.waitForFunction(() => navigator.serviceWorker.ready.then(r => !!r.active), { timeout: 20000 });
        await damage(page);

        page = await open();
        await page.goto(base + '/?seed=1');
        await page.waitForSelector('#TForm2[open]', { timeout: 20000 });
        assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the page is the worker\'s');
        assert.equal(await keptLength(page), fs.statSync(path.join(folder, file)).size, `the kept ${file} is whole again`);
        await page.goto(base + '/manifest.webmanifest');
        await damage(page);

        page = await open();
        await served.stop();
        await page.setOfflineMode(true);
        await page.goto(base + '/?seed=1');
        assert.match(await waitNotice(page), words[language].damaged, `${language}, ${file}`);
        // It stays the same on every reload without network, and never loops.
        await page.reload();
        assert.match(await waitNotice(page), words[language].damaged, `${language}, ${file} again`);
        await served.start();
        await page.setOfflineMode(false);
        await page.reload();
        await page.waitForSelector('#TForm2[open]', { timeout: 20000 });
        assert.equal(await notice(page), null);
      }
    } finally {
      if (browser) await browser.close();
      await served.stop();
      fs.rmSync(folder, { recursive: true, force: true });
      for (const profile of profiles) fs.rmSync(profile, { recursive: true, force: true });
    }
  }],
];
