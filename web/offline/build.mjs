// Writes the site's service worker, sw.js: the worker with the list of every file in the site and a version that is a hash of them all.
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

// Sorted by code point, so the same files always give the same list and version.
const files = filesUnder(site).sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
const hash = crypto.createHash('sha256').update(worker);
for (const file of files) {
  hash.update(file + '\0');
  hash.update(crypto.createHash('sha256').update(fs.readFileSync(path.join(site, file))).digest());
}
const version = hash.digest('hex').slice(0, 16);
const text = `// Made from web/offline/worker.js by web/offline/build.mjs at every site build.
'use strict';
const VERSION = ${JSON.stringify(version)};\nconst FILES = ${JSON.stringify(files, null, 1)};\n${worker}`;
const target = path.join(site, workerName);
// Rewritten only when it changes, so an unchanged site keeps its file as it was.
if (!fs.existsSync(target) || fs.readFileSync(target, 'utf8') !== text) {
  fs.writeFileSync(target + '.new', text);
  fs.renameSync(target + '.new', target);
}
console.log(`${workerName}: ${files.length} files, version ${version}`);
