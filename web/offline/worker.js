// The service worker that keeps the whole site for play without network; build.mjs puts VERSION and FILES above it.
//
// Each build's files live in a cache of their own, `kugelwirr-VERSION`, filled completely before
// the build counts: `current` in the bookkeeping cache names the newest complete one. A running
// page keeps the build it was opened with: it fetches sounds on the first click and pictures
// whenever the game shows another one or the screen changes its pixel ratio, and each of those must
// come from the same build as its code and layout. So every page is tied to the build that answered
// its navigation (`pages/CLIENT-ID`, kept in the bookkeeping cache because the browser may stop this
// worker between two requests), and a cache is deleted only once no open page uses it. The help
// page opens in a window of its own and, as a page of its own, comes from the current build.
// A navigation of the game's page with network first reads the server's worker and lets a new
// build finish downloading, within a time limit, so the next visit after a new build already shows
// it; a download that fails or takes too long leaves the previous build in place.
/* global VERSION, FILES */

const PREFIX = 'kugelwirr-';
const BOOKS = 'kugelwirr-buch';
// How long a navigation waits for the server to say whether there is a new build, and then for
// that build's files; past either, the page opens from the build already kept.
const CHECK_LIMIT_MS = 4000;
const DOWNLOAD_LIMIT_MS = 15000;
// How long after its navigation a page that is not yet among the open ones keeps its build.
const OPENING_MS = 60000;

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

async function forget(key) {
  const books = await caches.open(BOOKS);
  await books.delete(scopeUrl('.kugelwirr/' + key));
}

// Downloads every file of a build, each checked with the server first (a file the page has just
// loaded and the server still holds unchanged is not sent again); one failure fails the whole build
// and its half-filled cache goes, so the build already kept stays the current one.
async function keep(version, files) {
  const name = cacheName(version);
  if (await read('current') === version && await caches.has(name)) return;
  try {
    const cache = await caches.open(name);
    await cache.addAll(files.map(file => new Request(scopeUrl(file), { cache: 'no-cache' })));
  } catch (error) {
    if (await read('current') !== version) await caches.delete(name);
    throw error;
  }
  await note('current', version);
}

// A page that found this build on its navigation has already kept its files.
self.addEventListener('install', event => {
  event.waitUntil(keep(VERSION, FILES).then(() => self.skipWaiting()));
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
  for (const request of await books.keys()) {
    const key = new URL(request.url).pathname.split('/.kugelwirr/')[1] || '';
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
}

// Reads the server's worker for its build and, when that is another one, keeps its files. The
// browser looks for a new worker only after the navigation is answered, and registration.update()
// made here would wait for that, so the worker's text is read here directly.
async function freshen() {
  let text;
  try {
    const response = await withinTime(fetch(self.location.href, { cache: 'no-store' }), CHECK_LIMIT_MS);
    if (!response.ok) return;
    text = await withinTime(response.text(), CHECK_LIMIT_MS);
  } catch {
    return; // no network, or no answer in time
  }
  let version, files;
  try {
    version = /^const VERSION = "([0-9a-f]+)";$/m.exec(text)[1];
    files = JSON.parse(/^const FILES = (\[[^\]]*\]);$/m.exec(text)[1]);
  } catch {
    return; // not a worker this one can read: the browser's own update takes it
  }
  if (version === await read('current')) return;
  // Past the limit the download goes on, and the build counts from the visit after it is complete.
  await withinTime(keep(version, files), DOWNLOAD_LIMIT_MS).catch(() => {});
}

async function buildOf(clientId) {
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
    // Only the game's own page looks for a new build; the help page, which the game opens in a
    // window of its own, comes at once from the current one.
    if (path === new URL('index.html', self.registration.scope).pathname) await freshen();
    version = await read('current');
    if (version !== null && event.resultingClientId) {
      pagesByClient.set(event.resultingClientId, version);
      await note('pages/' + event.resultingClientId, `${version} ${Date.now()}`);
    }
  } else {
    // A page this worker has not seen opened before any build was complete: the current one.
    version = await buildOf(event.clientId) || await read('current');
  }
  if (version !== null) {
    const cache = await caches.open(cacheName(version));
    const kept = await cache.match(new URL(path, request.url).href);
    if (kept) return kept;
  }
  return fetch(request);
}

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(answer(event));
});

// A page that has finished loading asks for the caches its predecessor left behind to go.
self.addEventListener('message', event => {
  if (event.data === 'sweep') event.waitUntil(sweep(event.source && event.source.id));
});
