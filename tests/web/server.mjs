// The local server: odd requests answered without ending it, compressed and cacheable answers, and
// its memory under many requests at once. Plain HTTP from node; no browser.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

// serve.mjs on a free port over `folder`, with its process id for reading its memory.
function start(repo, folder) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(repo, 'web', 'serve.mjs'), folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    child.stdout.on('data', chunk => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)/.exec(String(chunk));
      if (m) resolve({ child, port: Number(m[1]), stop: () => child.kill() });
    });
    child.on('exit', code => reject(new Error(`server ended with ${code}`)));
  });
}

// One request with exactly these headers (fetch would add and undo compression by itself); the
// raw path goes out as it is written.
// With `counted`, the body is only counted.
function ask(port, rawPath, { method = 'GET', headers = {}, agent, counted = false } = {}) {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port, path: rawPath, method, headers, agent }, response => {
      const chunks = [];
      let length = 0;
      response.on('data', c => { length += c.length; if (!counted) chunks.push(c); });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, length, body: Buffer.concat(chunks) }));
      response.on('error', reject);
    });
    request.on('error', reject);
    request.end();
  });
}

const alive = async port => assert.equal((await ask(port, '/')).status, 200, 'the server still answers');

function withServer(body) {
  return async ({ site, repo }) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kugelwirr-served-'));
    fs.cpSync(site, folder, { recursive: true });
    const served = await start(repo, folder);
    try {
      await body({ ...served, folder });
    } finally {
      served.stop();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  };
}

export const tests = [
  ['odd paths and methods are refused with their status and the server stays up', withServer(async ({ port }) => {
    // Would catch a NUL byte in the path ending the process, a path out of the site served, a POST
    // answered like a GET, and a folder or missing file answered with anything but 404.
    const cases = [
      ['GET', '/%00', 400], ['GET', '/index.html%00', 400], ['GET', '/pictures/%00', 400],
      ['GET', '/sounds/MOVE.wav%00', 400], ['HEAD', '/kugelwirr.wasm%00.png', 400], ['GET', '/%E0%A4%A', 400],
      ['GET', '/..%2f..%2fetc%2fpasswd', 404], ['GET', '/%2e%2e/%2e%2e/etc/passwd', 404], ['GET', '/' + 'a'.repeat(5000), 404], ['GET', '/pictures', 404],
      ['GET', '/fehlt.html', 404], ['POST', '/index.html', 405], ['PUT', '/index.html', 405],
      ['DELETE', '/', 405], ['OPTIONS', '/', 405],
    ];
    for (const [method, rawPath, status] of cases) {
      const answer = await ask(port, rawPath, { method });
      assert.equal(answer.status, status, `${method} ${rawPath}`);
      if (status === 405) assert.equal(answer.headers.allow, 'GET, HEAD');
      await alive(port);
    }
  })],

  ['files go out compressed as the browser accepts, with a tag per form, and versioned ones may be kept', withServer(async ({ port, folder }) => {
    // Would catch a compressed body that does not unpack to the file, brotli sent to a browser that
    // asked for gzip only, a PNG compressed again, one tag for two forms, a revalidation sending the
    // body, a version query that lets an old or a wrong version be kept for good, and a changed file
    // answered with its old tag.
    const wasm = fs.readFileSync(path.join(folder, 'kugelwirr.wasm'));
    const unpack = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync };
    const tags = new Set();
    for (const [accept, expected] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip'], ['', undefined], ['identity', undefined]]) {
      const answer = await ask(port, '/kugelwirr.wasm', { headers: { 'accept-encoding': accept } });
      assert.equal(answer.status, 200);
      assert.equal(answer.headers['content-encoding'], expected, accept);
      assert.equal(answer.headers.vary, 'Accept-Encoding');
      assert.equal(Number(answer.headers['content-length']), answer.body.length);
      assert.deepEqual(expected ? unpack[expected](answer.body) : answer.body, wasm, accept);
      if (expected) assert.ok(answer.body.length < wasm.length / 2, `${expected} makes the wasm small`);
      tags.add(answer.headers.etag);
      const again = await ask(port, '/kugelwirr.wasm', { headers: { 'accept-encoding': accept, 'if-none-match': answer.headers.etag } });
      assert.equal(again.status, 304, accept);
      assert.equal(again.body.length, 0);
    }
    assert.equal(tags.size, 3, 'brotli, gzip and the plain file each have a tag of their own');
    const png = await ask(port, '/pictures/board.png', { headers: { 'accept-encoding': 'gzip, br' } });
    assert.equal(png.headers['content-encoding'], undefined);
    assert.deepEqual(png.body, fs.readFileSync(path.join(folder, 'pictures', 'board.png')));

    const version = crypto.createHash('sha256').update(wasm).digest('hex').slice(0, 16);
    assert.match((await ask(port, `/kugelwirr.wasm?v=${version}`)).headers['cache-control'], /immutable/);
    for (const query of ['', '?v=0123456789abcdef', `?v=${version.slice(0, 4)}`])
      assert.equal((await ask(port, '/kugelwirr.wasm' + query)).headers['cache-control'], 'no-cache', query);

    const help = path.join(folder, 'kgwr13.html');
    const before = await ask(port, '/kgwr13.html');
    fs.appendFileSync(help, '<!-- geändert -->');
    const after = await ask(port, '/kgwr13.html', { headers: { 'if-none-match': before.headers.etag } });
    assert.equal(after.status, 200);
    assert.notEqual(after.headers.etag, before.headers.etag);
    assert.deepEqual(after.body, fs.readFileSync(help));
  })],

  ['many requests at once for the largest file keep the server\'s memory small', withServer(async ({ port, child }) => {
    // Would catch a server that reads or hashes the whole file for every request: 600 requests at
    // once for the wasm then take it up by 300 MB and more.
    const peak = () => Number(/VmHWM:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${child.pid}/status`, 'utf8'))[1]) * 1024;
    await ask(port, '/kugelwirr.wasm'); // its forms are made once, before the rush
    const before = peak();
    const agent = new http.Agent({ keepAlive: false, maxSockets: 600 });
    const answers = await Promise.all(Array.from({ length: 600 }, (_, i) =>
      ask(port, '/kugelwirr.wasm', { agent, counted: true, headers: { 'accept-encoding': i % 3 === 0 ? 'br' : '' } })));
    agent.destroy();
    assert.ok(answers.every(a => a.status === 200 && a.length === Number(a.headers['content-length'])));
    // Each connection costs its socket and a small read buffer: about 0.1 MB here, not the whole file.
    const grown = peak() - before;
    assert.ok(grown < 120 * 1024 * 1024, `grew by ${Math.round(grown / 1048576)} MB`);
    await alive(port);
  })],
];
