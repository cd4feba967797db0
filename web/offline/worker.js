// The service worker that keeps the game for play without network; build.mjs puts VERSION, FILES
// (each file's content hash) and VERSIONED (the files the page asks for by `?v=HASH`) above it.
//
// Each build's files live in a cache of their own, `kugelwirr-VERSION`, filled only once every
// file of it has come and matches its hash: `current` in the bookkeeping cache names the newest
// complete one. A build keeps what this visitor needs, as its pages say (their pixel ratios and
// languages): the pictures of the other ratio and the other language's pictures and help come
// when a page first asks for them, and are kept then.
// A running page keeps the build it was opened with: it fetches sounds on the first click and
// pictures whenever the game shows another one or the screen changes its pixel ratio, and each of
// those must come from the same build as its code and layout. So every page is tied to the build
// that answered its navigation (`pages/CLIENT-ID`, kept in the bookkeeping cache because the
// browser may stop this worker between two requests), and a cache is deleted only once no open
// page uses it. The help page opens in a window of its own and, as a page of its own, comes from
// the current build.
// A navigation of the game's page is answered from the current build at once; behind it the worker
// reads the server's worker and keeps a new build, which then shows from the next visit.
/* global VERSION, FILES, VERSIONED */

const PREFIX = 'kugelwirr-';
const BOOKS = 'kugelwirr-buch';
// How long the look for a new build waits for the server's answer.
const CHECK_LIMIT_MS = 4000;
// How long an install waits for the page to say its pixel ratio and language; past it, all is kept.
const NEEDS_LIMIT_MS = 5000;
// How long after its navigation a page that is not yet among the open ones keeps its build.
const OPENING_MS = 60000;

const thisBuild = { version: VERSION, files: FILES, versioned: VERSIONED };
const cacheName = version => PREFIX + version;
const scopeUrl = file => new URL(file, self.registration.scope).href;
const pagesByClient = new Map();

function withinTime(promise, ms) {
  let timer;
  return Promise.race([promise, new Promise((resolve, reject) => { timer = setTimeout(() => reject(new Error('time')), ms); })])
    .finally(() => clearTimeout(timer));
}

async function note(key, value) {
  const books = await caches.open(BOOKS);
  await books.put(scopeUrl('.kugelwirr/' + key), new Response(value));
}

async function read(key) {
  const books = await caches.open(BOOKS);
  const found = await books.match(scopeUrl('.kugelwirr/' + key));
  return found ? found.text() : null;
}

// A build's list: this worker's own, or the one noted when it was kept.
async function buildOf(version) {
  if (version === VERSION) return thisBuild;
  const text = await read('files/' + version);
  return text ? JSON.parse(text) : null;
}

// The pixel ratios and languages the visitor's pages have shown, or null before any page said.
async function needs() {
  const text = await read('needs');
  return text ? JSON.parse(text) : null;
}

// A page says its pixel ratio and language. A ratio between 1 and 2 may show pictures of both sets.
async function addNeeds({ ratio, language }) {
  const had = await needs() || { ratios: [], languages: [] };
  const ratios = new Set(had.ratios), languages = new Set(had.languages);
  if (!(ratio > 1)) ratios.add(1);
  if (ratio > 1 && ratio < 2) ratios.add(1);
  if (ratio > 1) ratios.add(2);
  languages.add(language === 'en' ? 'en' : 'de');
  await note('needs', JSON.stringify({ ratios: [...ratios].sort(), languages: [...languages].sort() }));
}

// Whether a visitor with these needs uses a file, read from its name: `@2x` pictures are for
// finer screens, the other pictures for ratio 1; `_en` files are English, and a file that has an
// `_en` twin is German. Every other file serves every visitor.
function wanted(file, files, need) {
  const slash = file.lastIndexOf('/') + 1;
  const base = file.slice(slash);
  const stem = /^[^-@.]*/.exec(base)[0];
  if (file.startsWith('pictures/') && !need.ratios.includes(/@2x\./.test(base) ? 2 : 1)) return false;
  if (stem.endsWith('_en')) return need.languages.includes('en');
  if (Object.hasOwn(files, file.slice(0, slash) + stem + '_en' + base.slice(stem.length))) return need.languages.includes('de');
  return true;
}

async function hashOf(response) {
  const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(digest), b => b.toString(16).padStart(2, '0')).join('').slice(0, 16);
}

// One file of a build from the network, by the address its page uses: a file the page has just
// loaded is not sent again (a versioned one comes from the browser's cache, another one is checked
// with the server). A file that is not the build's own is asked for once more past every cache.
async function fetchChecked(build, file) {
  const versioned = build.versioned.includes(file);
  // The page itself is asked for by its folder's address, which the browser has just loaded.
  const address = scopeUrl(versioned ? `${file}?v=${build.files[file]}` : file === 'index.html' ? './' : file);
  for (const cache of [versioned ? 'default' : 'no-cache', 'reload']) {
    const response = await fetch(address, { cache });
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    if (await hashOf(response) === build.files[file]) return response;
  }
  throw new Error(`${file} is not the one of build ${build.version}`);
}

async function keptFiles(version) {
  if (!version || !await caches.has(cacheName(version))) return new Set();
  const cache = await caches.open(cacheName(version));
  return new Set((await cache.keys()).map(r => new URL(r.url).pathname.slice(new URL(self.registration.scope).pathname.length)));
}

// Keeps a build: what the visitor needs and whatever the current build holds beyond that. Every
// file has come and matches before any goes into the cache, so a download that fails leaves the
// cache as it was and the build kept before stays the current one. A build that is current
// already gets only what it lacks, unless `again` asks for every file anew.
const keeping = new Map();
function keep(build, again = false) {
  const key = build.version + (again ? ' again' : '');
  if (!keeping.has(key)) keeping.set(key, keepNow(build, again).finally(() => keeping.delete(key)));
  return keeping.get(key);
}

async function keepNow(build, again) {
  const current = await read('current');
  const need = await needs();
  const held = await keptFiles(current);
  const files = Object.keys(build.files).filter(f => !need || wanted(f, build.files, need) || held.has(f));
  const complete = current === build.version && held.size > 0;
  const missing = again || !complete ? files : files.filter(f => !held.has(f));
  const fetched = await Promise.all(missing.map(async f => [f, await fetchChecked(build, f)]));
  const cache = await caches.open(cacheName(build.version));
  await Promise.all(fetched.map(([f, response]) => cache.put(scopeUrl(f), response)));
  if (!complete) {
    await note('files/' + build.version, JSON.stringify(build));
    await note('current', build.version);
  }
}

// A file a page asks for that its build has not kept: fetched, kept when it is the build's own, and
// passed on as the server sends it when it is not (the server holds another build by now).
async function keepLater(version, file, request) {
  const build = await buildOf(version);
  if (!build || !Object.hasOwn(build.files, file)) return fetch(request);
  let response;
  try {
    response = await fetchChecked(build, file);
  } catch {
    return fetch(request);
  }
  const cache = await caches.open(cacheName(version));
  await cache.put(scopeUrl(file), response.clone());
  return response;
}

// The install waits, within a limit, for the page that registered it to say what it needs.
let needsSaid;
const needsHeard = new Promise(resolve => { needsSaid = resolve; });

self.addEventListener('install', event => {
  event.waitUntil((async () => {
    if (!await needs()) await withinTime(needsHeard, NEEDS_LIMIT_MS).catch(() => {});
    await keep(thisBuild);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', event => {
  event.waitUntil(sweep());
});

// Deletes the caches of builds that are neither current nor used by an open page. A page whose
// navigation was answered only moments ago may not count as open yet: until it has been seen open
// once (`opener`, the page asking for this sweep, is), it keeps its build for a while.
async function sweep(opener) {
  const current = await read('current');
  const open = new Set((await self.clients.matchAll({ type: 'window', includeUncontrolled: true })).map(c => c.id));
  if (opener) open.add(opener);
  const used = new Set([current]);
  const books = await caches.open(BOOKS);
  const lists = [];
  for (const request of await books.keys()) {
    const key = new URL(request.url).pathname.split('/.kugelwirr/')[1] || '';
    if (key.startsWith('files/')) lists.push([key.slice('files/'.length), request]);
    if (!key.startsWith('pages/')) continue;
    const client = key.slice('pages/'.length);
    const [version, since, seen] = (await (await books.match(request)).text()).split(' ');
    if (open.has(client)) {
      used.add(version);
      if (seen !== 'seen') await books.put(request, new Response(`${version} ${since} seen`));
    } else if (seen !== 'seen' && Date.now() - Number(since) < OPENING_MS) {
      used.add(version);
    } else {
      await books.delete(request);
      pagesByClient.delete(client);
    }
  }
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && name !== BOOKS && !used.has(name.slice(PREFIX.length))) await caches.delete(name);
  }
  for (const [version, request] of lists) if (!used.has(version)) await books.delete(request);
}

// The build the server holds now, read from its worker, or null without network or answer in time.
// The browser looks for a new worker only after the navigation is answered, and
// registration.update() made here would wait for that, so the worker's text is read directly.
async function serverBuild() {
  let text;
  try {
    const response = await withinTime(fetch(self.location.href, { cache: 'no-cache' }), CHECK_LIMIT_MS);
    if (!response.ok) return null;
    text = await withinTime(response.text(), CHECK_LIMIT_MS);
    return {
      version: /^const VERSION = "([0-9a-f]+)";$/m.exec(text)[1],
      files: JSON.parse(/^const FILES = (\{[^}]*\});$/m.exec(text)[1]),
      versioned: JSON.parse(/^const VERSIONED = (\[[^\]]*\]);$/m.exec(text)[1]),
    };
  } catch {
    return null; // no network, no answer in time, or a worker this one cannot read (the browser's own update takes it)
  }
}

async function freshen() {
  const build = await serverBuild();
  if (build && build.version !== await read('current')) await keep(build).catch(() => {});
}

// A page whose build would not load: the server's build is kept anew, every file of it, and the
// page is told whether that worked, so that it reloads or says what is wrong.
async function repair() {
  const build = await serverBuild();
  if (!build) return false;
  try {
    await keep(build, true);
    return true;
  } catch {
    return false;
  }
}

async function pageBuild(clientId) {
  if (!clientId) return null;
  if (!pagesByClient.has(clientId)) {
    const entry = await read('pages/' + clientId);
    if (entry === null) return null;
    pagesByClient.set(clientId, entry.split(' ')[0]);
  }
  return pagesByClient.get(clientId);
}

async function answer(event) {
  const request = event.request;
  let path = new URL(request.url).pathname;
  if (path.endsWith('/')) path += 'index.html';
  let version;
  if (request.mode === 'navigate') {
    version = await read('current');
    // Only the game's own page looks for a new build, behind its answer; the help page, which the
    // game opens in a window of its own, comes from the current one.
    if (path === new URL('index.html', self.registration.scope).pathname) event.waitUntil(freshen());
    if (version !== null && event.resultingClientId) {
      pagesByClient.set(event.resultingClientId, version);
      await note('pages/' + event.resultingClientId, `${version} ${Date.now()}`);
    }
  } else {
    // A page this worker has not seen opened before any build was complete: the current one.
    version = await pageBuild(event.clientId) || await read('current');
  }
  if (version === null) return fetch(request);
  const cache = await caches.open(cacheName(version));
  const kept = await cache.match(new URL(path, request.url).href, { ignoreVary: true });
  if (kept) return kept;
  return keepLater(version, decodeURIComponent(path.slice(new URL(self.registration.scope).pathname.length)), request);
}

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(answer(event));
});

self.addEventListener('message', event => {
  const data = event.data;
  // A page that has finished loading asks for the caches its predecessor left behind to go.
  if (data === 'sweep') event.waitUntil(sweep(event.source && event.source.id));
  // A page says its pixel ratio and language; a build kept already gets what they add.
  else if (data && data.needs) {
    event.waitUntil(addNeeds(data.needs).then(async () => {
      needsSaid();
      // A build being kept right now may have read the needs before these came.
      await Promise.allSettled([...keeping.values()]);
      const current = await read('current');
      const build = current && await buildOf(current);
      if (build) await keep(build).catch(() => {});
    }));
  } else if (data === 'repair' && event.ports[0]) {
    event.waitUntil(repair().then(done => event.ports[0].postMessage(done)));
  }
});
