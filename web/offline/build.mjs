// Writes the site's service worker, sw.js: the worker with every file of the site and its content hash,
// and a version that is a hash of them all; it also writes the page's addresses of its code with those hashes.
// Usage: node web/offline/build.mjs SITE-FOLDER
// Run as the last step of every site build, so the list names exactly the files that are there.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const site = path.resolve(process.argv[2] || '');
if (!process.argv[2] || !fs.statSync(site, { throwIfNoEntry: false })?.isDirectory()) {
  console.error('usage: node build.mjs SITE-FOLDER');
  process.exit(2);
}
const workerName = 'sw.js';
const worker = fs.readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), 'worker.js'), 'utf8');

function filesUnder(folder, prefix = '') {
  const files = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const relative = prefix + entry.name;
    if (entry.isDirectory()) files.push(...filesUnder(path.join(folder, entry.name), relative + '/'));
    else if (entry.isFile() && relative !== workerName) files.push(relative);
  }
  return files;
}

// The page's own code and style are asked for by `NAME?v=HASH`, written into index.html here, so
// that the browser may keep them for good; the server lets it while the hash is the file's.
const page = 'index.html';
const versioned = ['kugelwirr.js', 'kugelwirr.wasm', 'style.css'];
const contentHash = file => crypto.createHash('sha256').update(fs.readFileSync(path.join(site, file))).digest('hex').slice(0, 16);

// Sorted by code point, so the same files always give the same list and version.
const files = filesUnder(site).sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
const hashes = {};
for (const file of files) if (file !== page) hashes[file] = contentHash(file);
const pageFile = path.join(site, page);
if (files.includes(page)) {
  const html = fs.readFileSync(pageFile, 'utf8');
  const addressed = html.replace(/(\b(?:href|src)=")([^"?#]+)(?:\?v=[0-9a-f]*)?"/g, (whole, attribute, name) =>
    versioned.includes(name) && hashes[name] ? `${attribute}${name}?v=${hashes[name]}"` : whole);
  if (addressed !== html) writeWhenChanged(pageFile, addressed);
  hashes[page] = contentHash(page);
}
const hash = crypto.createHash('sha256').update(worker);
for (const file of files) {
  hash.update(file + '\0');
  hash.update(hashes[file]);
}
const version = hash.digest('hex').slice(0, 16);
const text = `// Made from web/offline/worker.js by web/offline/build.mjs at every site build.
'use strict';
const VERSION = ${JSON.stringify(version)};
const FILES = ${JSON.stringify(hashes, null, 1)};
const VERSIONED = ${JSON.stringify(versioned.filter(f => hashes[f]))};
${worker}`;
writeWhenChanged(path.join(site, workerName), text);
console.log(`${workerName}: ${files.length} files, version ${version}`);

// Rewritten only when it changes, so an unchanged site keeps its files as they were.
function writeWhenChanged(target, content) {
  if (fs.existsSync(target) && fs.readFileSync(target, 'utf8') === content) return;
  fs.writeFileSync(target + '.new', content);
  fs.renameSync(target + '.new', target);
}
