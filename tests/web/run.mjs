// Runs one group of the web edition's tests in headless Chromium against the built site.
// Usage: node run.mjs --site DIR --facts ENGINEFACTS.js --group NAME
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
  (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));

if (!fs.existsSync(path.join(here, 'node_modules', 'puppeteer-core'))) {
  console.error(`puppeteer-core fehlt: (cd ${here} && npm ci)`);
  process.exit(1);
}
const { launch } = await import('./browser.mjs');
const groups = {
  layout: () => import('./layout.mjs'),
  pictures: () => import('./pictures.mjs'),
  cursors: () => import('./cursors.mjs'),
  play: () => import('./play.mjs'),
  storage: () => import('./storage.mjs'),
  sound: () => import('./sound.mjs'),
  touch: () => import('./touch.mjs'),
  phone: () => import('./phone.mjs'),
  english: () => import('./english.mjs'),
  tablefile: () => import('./tablefile.mjs'),
  offline: () => import('./offline.mjs'),
  server: () => import('./server.mjs'),
  loading: () => import('./loading.mjs'),
  keys: () => import('./keys.mjs'),
  boxes: () => import('./boxes.mjs'),
  screens: () => import('./screens.mjs'),
  tabs: () => import('./tabs.mjs'),
};

// The site on a free port of 127.0.0.1, served by the same server scripts/web.sh uses.
function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(here, '..', '..', 'web', 'serve.mjs'), site, '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', chunk => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)/.exec(String(chunk));
      if (m) resolve({ base: `http://127.0.0.1:${m[1]}`, stop: () => server.kill() });
    });
    server.on('exit', code => reject(new Error(`server ended with ${code}`)));
  });
}

function engineFacts(...command) {
  const out = execFileSync(process.execPath, ['--no-experimental-fetch', args.facts, ...command], { encoding: 'utf8' });
  return JSON.parse(out);
}

const server = await serve(args.site);
const context = { base: server.base, site: args.site, launch, engineFacts, repo: path.resolve(here, '..', '..') };
let failed = 0;
try {
  const tests = (await groups[args.group]()).tests;
  for (const [name, test] of tests) {
    const started = Date.now();
    try {
      await test(context);
      console.log(`ok   ${name} (${Date.now() - started} ms)`);
    } catch (error) {
      failed++;
      console.log(`FAIL ${name}\n${error && error.stack ? error.stack : error}`);
    }
  }
} finally {
  server.stop();
}
process.exit(failed ? 1 : 0);
