import { spawn } from 'node:child_process';
import http from 'node:http';
import { launch } from './browser.mjs';
const [serve, site, ratio, lang] = process.argv.slice(2);
const child = spawn(process.execPath, [serve, site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise(r => child.stdout.on('data', c => { const m = /:(\d+)\//.exec(String(c)); if (m) r(Number(m[1])); }));
let bytes = 0, requests = 0;
const proxy = http.createServer((req, res) => {
  requests++;
  const f = http.request({ host: '127.0.0.1', port, path: req.url, method: req.method, headers: req.headers }, a => {
    let n = 0; a.on('data', d => { n += d.length; }); a.on('end', () => { bytes += n + Object.entries(a.headers).reduce((s, [k, v]) => s + k.length + String(v).length + 4, 17); });
    res.writeHead(a.statusCode, a.headers); a.pipe(res);
  });
  req.pipe(f);
});
await new Promise(r => proxy.listen(0, '127.0.0.1', r));
// warm the server's best compression first, as a running server has it
await new Promise(r => setTimeout(r, 4000));
const browser = await launch({ ratio: Number(ratio), languages: lang });
const report = what => { console.log(`${site.includes('tmp') ? 'main' : 'new '} ratio ${ratio} ${lang} ${what}: ${(bytes / 1024).toFixed(1)} KB in ${requests} requests`); bytes = 0; requests = 0; };
for (const what of ['first visit', 'visit from the cache']) {
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${proxy.address().port}/`);
  await page.waitForSelector('#TForm2[open]');
  await page.waitForFunction(() => [...document.images].every(i => !i.getAttribute('src') || (i.complete && i.naturalWidth > 0)));
  await page.waitForFunction(() => navigator.serviceWorker.ready.then(r => !!r.active), { timeout: 60000 });
  await new Promise(r => setTimeout(r, 2000));
  report(what);
  await page.close();
}
await browser.close(); proxy.close(); child.kill();
