// A page that cannot load says what happened, in the page's language: opened as a file, inside a
// sandboxed frame, and with the server gone during the first visit.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export const languages = [['de-DE,de', 'de'], ['en-US,en', 'en']];
// A few words of each text, enough to tell them apart.
export const words = {
  de: { file: /nicht als Datei geöffnet.*Webserver/, frame: /eingebetteten Rahmen.*eigenen Fenster/,
    server: /nicht geladen werden: Der Server.*neu/, damaged: /nicht geladen werden: Die für das Spiel ohne Netz gespeicherte Kopie ist beschädigt.*Verbindung her/ },
  en: { file: /cannot be opened as a file.*web server/, frame: /embedded frame.*window of its own/,
    server: /could not be loaded: the server.*reload/, damaged: /could not be loaded: the copy kept for playing offline is damaged.*reload/ },
};

// What the page shows in place of the game: the notice's text, or null while there is none.
export const notice = frame => frame.evaluate(() => {
  const section = document.getElementById('failed');
  return section && !section.hidden && section.getBoundingClientRect().height > 0 ? section.textContent.replace(/\s+/g, ' ').trim() : null;
});

export async function waitNotice(frame) {
  await frame.waitForFunction(() => { const s = document.getElementById('failed'); return s && !s.hidden; }, { timeout: 15000 });
  return notice(frame);
}

// A server that sends the files named and breaks off every other request, as one that goes away
// in the middle of a visit.
function brokenServer(site, delivered) {
  return new Promise(resolve => {
    const server = http.createServer((request, response) => {
      const name = new URL(request.url, 'http://x').pathname.slice(1) || 'index.html';
      if (!delivered.includes(name)) { request.socket.destroy(); return; }
      const type = { html: 'text/html', js: 'text/javascript', css: 'text/css', wasm: 'application/wasm' }[name.split('.').pop()];
      response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' }).end(fs.readFileSync(path.join(site, name)));
    });
    server.listen(0, '127.0.0.1', () => resolve({ base: `http://127.0.0.1:${server.address().port}`, stop: () => server.close() }));
  });
}

export const tests = [
  ['opened as a file, in a sandboxed frame or with the server gone, the page says why in its language', async ({ site, base, launch }) => {
    // Would catch a grey page without a word where the game cannot start, a text in the wrong
    // language, and a notice shown while the game itself runs.
    for (const [accept, language] of languages) {
      const browser = await launch({ languages: accept });
      try {
        const page = await browser.newPage();
        await page.goto(pathToFileURL(path.join(site, 'index.html')).href);
        assert.match(await waitNotice(page), words[language].file, `${language} file`);
        assert.equal(await page.evaluate(() => document.documentElement.lang), language);

        await page.goto(base + '/manifest.webmanifest');
        await page.setContent(`<iframe sandbox="allow-scripts" src="${base}/" width="700" height="500"></iframe>`);
        const frame = await (await page.waitForSelector('iframe')).contentFrame();
        assert.match(await waitNotice(frame), words[language].frame, `${language} frame`);
        assert.equal(await frame.$eval('#failed a', a => a.target), '_blank');

        for (const delivered of [['index.html'], ['index.html', 'style.css', 'kugelwirr.js'], ['index.html', 'style.css', 'kugelwirr.js', 'kugelwirr.wasm']]) {
          const broken = await brokenServer(site, delivered);
          try {
            await page.goto(broken.base + '/');
            assert.match(await waitNotice(page), words[language].server, `${language}: ${delivered}`);
          } finally {
            broken.stop();
          }
        }

        await page.goto(base + '/?seed=1');
        await page.waitForSelector('#TForm2[open]');
        assert.equal(await notice(page), null, 'no notice over a running game');
      } finally {
        await browser.close();
      }
    }
  }],

  ['a sandboxed frame without scripts says that the game needs them', async ({ base, launch }) => {
    // Would catch a page that shows nothing where no script may run.
    const browser = await launch();
    try {
      const page = await browser.newPage();
      await page.goto(base + '/manifest.webmanifest');
      await page.setContent(`<iframe sandbox src="${base}/" width="700" height="500"></iframe>`);
      const frame = await (await page.waitForSelector('iframe')).contentFrame();
      await frame.waitForFunction(() => document.readyState === 'complete');
      const shown = await frame.evaluate(() => document.body.innerText);
      assert.match(shown, /Kugelwirr braucht JavaScript/);
      assert.match(shown, /Kugelwirr needs JavaScript/);
    } finally {
      await browser.close();
    }
  }],

];
