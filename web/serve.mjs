// A small static file server for the built site, bound to 127.0.0.1 only.
// Usage: node web/serve.mjs FOLDER [PORT]
import http from 'node:http';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { pipeline } from 'node:stream';
import { promisify } from 'node:util';
import zlib from 'node:zlib';

const root = path.resolve(process.argv[2] || 'build-web/site');
const port = Number(process.argv[3] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png', '.bmp': 'image/bmp',
  '.wav': 'audio/wav', '.ico': 'image/x-icon', '.json': 'application/json', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.webp': 'image/webp',
};
// Pictures in PNG or WebP are compressed already; everything else is sent compressed when that is smaller.
const packed = new Set(['.png', '.webp', '.jpg', '.jpeg', '.gif']);
const brotli = promisify(zlib.brotliCompress);
const gzip = promisify(zlib.gzip);
// A request for `file?v=TAG` names one content of the file for good: while TAG is the start of the
// file's tag, the browser may keep the answer without asking again. The page's build writes these.
const VERSION_LENGTH = 16;

// What is known of each file: its tag and its compressed forms, made once after every change of
// the file (seen in its size, time or inode), not for each request.
const known = new Map();

const brotliAt = (data, quality) => brotli(data, { params: {
  [zlib.constants.BROTLI_PARAM_QUALITY]: quality, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } });

async function describe(file, stat, { best = false } = {}) {
  const key = `${stat.ino}:${stat.size}:${stat.mtimeMs}`;
  const entry = known.get(file);
  if (entry && entry.key === key) return entry.made;
  const made = (async () => {
    const data = await fs.promises.readFile(file);
    const tag = crypto.createHash('sha256').update(data).digest('hex').slice(0, 32);
    const forms = {};
    if (!packed.has(path.extname(file).toLowerCase()) && data.length > 0) {
      // Brotli's best takes a second or more for the wasm: for a file changed while the server
      // runs, a quick form answers until it is ready.
      const quality = best ? zlib.constants.BROTLI_MAX_QUALITY : 5;
      const [br, gz] = await Promise.all([brotliAt(data, quality), gzip(data, { level: zlib.constants.Z_BEST_COMPRESSION })]);
      if (br.length < data.length) forms.br = br;
      if (gz.length < data.length) forms.gzip = gz;
      if (forms.br && !best) brotliAt(data, zlib.constants.BROTLI_MAX_QUALITY).then(smaller => { if (smaller.length < forms.br.length) forms.br = smaller; }, () => {});
    }
    return { tag, forms };
  })();
  known.set(file, { key, made });
  made.catch(() => { if (known.get(file)?.made === made) known.delete(file); });
  return made;
}

// The encoding to send: brotli before gzip, each only when the browser takes it.
function chosenEncoding(header, forms) {
  const taken = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map(p => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    if (name && (!q || Number(q[1]) > 0)) taken.add(name);
  }
  for (const name of ['br', 'gzip']) if (forms[name] && (taken.has(name) || taken.has('*'))) return name;
  return null;
}

function matchesTag(header, tag) {
  if (!header) return false;
  return header.split(',').some(t => { t = t.trim(); return t === '*' || t.replace(/^W\//, '') === tag; });
}

const notFound = response => response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Nicht gefunden\n');

const server = http.createServer(async (request, response) => {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let url, name;
  try {
    url = new URL(request.url, 'http://localhost');
    name = decodeURIComponent(url.pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  // No file name holds a NUL; the file system would refuse it anyway.
  if (name.includes('\0')) {
    response.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  // Nothing outside the site's folder is served.
  if (file !== root && !file.startsWith(root + path.sep)) {
    response.writeHead(403).end();
    return;
  }
  let stat, known;
  try {
    stat = await fs.promises.stat(file);
    if (!stat.isFile()) { notFound(response); return; }
    known = await describe(file, stat);
  } catch {
    notFound(response);
    return;
  }
  const encoding = chosenEncoding(request.headers['accept-encoding'], known.forms);
  const tag = `"${known.tag}${encoding ? '-' + encoding : ''}"`;
  const version = url.searchParams.get('v');
  // Everything else is checked again before use; an unchanged file is answered without its bytes.
  const headers = {
    'Cache-Control': version && version.length >= VERSION_LENGTH && known.tag.startsWith(version)
      ? 'public, max-age=31536000, immutable' : 'no-cache',
    ETag: tag,
  };
  if (Object.keys(known.forms).length) headers.Vary = 'Accept-Encoding';
  if (matchesTag(request.headers['if-none-match'], tag)) {
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Type'] = types[path.extname(file).toLowerCase()] || 'application/octet-stream';
  if (encoding) {
    headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = known.forms[encoding].length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : known.forms[encoding]);
    return;
  }
  headers['Content-Length'] = stat.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD' || stat.size === 0) {
    response.end();
    return;
  }
  // The bytes go out as they are read, so many requests at once do not each hold the whole file.
  pipeline(fs.createReadStream(file, { start: 0, end: stat.size - 1, highWaterMark: 16 * 1024 }), response, () => {});
});
// Every file of the site is described before the first request, in brotli's best form, so that the
// first visitor is sent the smallest form too. A file that cannot be read now is left to its request.
async function describeFolder(folder) {
  const entries = await fs.promises.readdir(folder, { withFileTypes: true }).catch(() => []);
  await Promise.all(entries.map(async entry => {
    const file = path.join(folder, entry.name);
    if (entry.isDirectory()) return describeFolder(file);
    if (!entry.isFile()) return undefined;
    const stat = await fs.promises.stat(file).catch(() => null);
    return stat && describe(file, stat, { best: true }).catch(() => {});
  }));
}
await describeFolder(root);
server.listen(port, '127.0.0.1', () => {
  console.log(`Kugelwirr: http://127.0.0.1:${server.address().port}/`);
});
