// Sounds through Web Audio: a move starts one, and the switch in "Optionen" silences them; the
// game makes them itself, the desktop's very samples.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startPage, newGame, clickHollow, waitCounter, menu, sleep, playSolution } from './game.mjs';

const soundNames = ['INVALID', 'LOOSEGAME', 'MOVE', 'POINTS', 'VICTORY'];

// The rate and the samples of a committed WAV file, from its "fmt " and "data" chunks.
function waveFile(file) {
  const bytes = fs.readFileSync(file);
  assert.equal(bytes.toString('latin1', 0, 4) + bytes.toString('latin1', 8, 12), 'RIFFWAVE', file);
  let rate = 0, samples = null;
  for (let at = 12; at + 8 <= bytes.length;) {
    const id = bytes.toString('latin1', at, at + 4), size = bytes.readUInt32LE(at + 4);
    if (id === 'fmt ') {
      assert.deepEqual([bytes.readUInt16LE(at + 8), bytes.readUInt16LE(at + 10), bytes.readUInt16LE(at + 22)], [1, 1, 8], file);
      rate = bytes.readUInt32LE(at + 12);
    } else if (id === 'data') {
      samples = [...bytes.subarray(at + 8, at + 8 + size)];
    }
    at += 8 + size + (size & 1);
  }
  assert.ok(rate && samples, file);
  return { rate, samples };
}

export const tests = [
  ['a move starts a buffer source with the move sound; unchecked "Soundeffekte" starts none', async ({ base, launch, engineFacts }) => {
    // Would catch sounds that never reach Web Audio, or a switch that does not silence them.
    const puzzle = engineFacts('puzzle', '1');
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      const session = await page.createCDPSession();
      const sources = [];
      session.on('WebAudio.audioNodeCreated', e => { if (e.node.nodeType === 'AudioBufferSource') sources.push(e.node); });
      await session.send('WebAudio.enable');
      await newGame(page);
      const [first, second, third] = puzzle.moves;
      await clickHollow(page, first.column, first.row, first.button);
      await waitCounter(page, `ledlabel${first.ball + 2}`, 7);
      const deadline = Date.now() + 5000;
      while (!sources.length && Date.now() < deadline) await sleep(50);
      assert.equal(sources.length, 1, 'one buffer source for the move');

      await menu(page, 'Optionen1', 'Soundeffekte1');
      await clickHollow(page, second.column, second.row, second.button);
      await waitCounter(page, `ledlabel${second.ball + 2}`, 6);
      await sleep(500);
      assert.equal(sources.length, 1, 'no sound while unchecked');
      await menu(page, 'Optionen1', 'Soundeffekte1');
      await clickHollow(page, third.column, third.row, third.button);
      await waitCounter(page, `ledlabel${third.ball + 2}`, 5);
      while (sources.length < 2 && Date.now() < deadline + 5000) await sleep(50);
      assert.equal(sources.length, 2, 'sound again once checked');
    } finally {
      await browser.close();
    }
  }],

  ['the game makes the five sounds of the desktop sample for sample and fetches none; every new sound cuts off the one before', async ({ base, repo, launch, engineFacts }) => {
    // Would catch a sound made unlike its WAV file (another rate, a sample off by rounding, the
    // wrong recipe for a name), a sound that is never made in the idle moments, a page that still
    // asks the server for sound files, and a sound that plays on under the next one.
    const puzzle = engineFacts('puzzle', '1');
    const expected = Object.fromEntries(soundNames.map(n => [n, waveFile(path.join(repo, 'assets', 'sounds', n + '.wav'))]));
    const browser = await launch();
    try {
      const page = await browser.newPage();
      const asked = [];
      page.on('request', r => asked.push(new URL(r.url()).pathname));
      await page.evaluateOnNewDocument(() => {
        window.soundsMade = [];
        window.soundsStarted = [];
        const createBuffer = AudioContext.prototype.createBuffer;
        AudioContext.prototype.createBuffer = function (...args) {
          const buffer = createBuffer.apply(this, args);
          window.soundsMade.push(buffer);
          return buffer;
        };
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function (...args) {
          window.soundsStarted.push({ source: this, buffer: this.buffer, stopped: false });
          return start.apply(this, args);
        };
        const stop = AudioBufferSourceNode.prototype.stop;
        AudioBufferSourceNode.prototype.stop = function (...args) {
          for (const s of window.soundsStarted) if (s.source === this) s.stopped = true;
          return stop.apply(this, args);
        };
      });
      page.errors = [];
      page.on('pageerror', e => page.errors.push(String(e)));
      await page.goto(base + '/?seed=1');
      await page.waitForSelector('#TForm2[open]');
      await page.click('#TForm2-SpeedButton1');
      await newGame(page);
      // The last move solves the puzzle: its move sound, then the victory, then points for each ball.
      await playSolution(page, puzzle);
      await waitCounter(page, 'ledlabel1', puzzle.points, 15000);
      await page.waitForFunction(n => window.soundsMade.length >= n, { timeout: 10000 }, soundNames.length);
      await sleep(300);

      // Each buffer named by the file whose rate and samples it holds exactly.
      const named = await page.evaluate((expected, field) => window[field].map(entry => {
        const buffer = entry.buffer || entry;
        const channel = buffer.getChannelData(0);
        const name = Object.keys(expected).find(n => expected[n].rate === buffer.sampleRate
          && expected[n].samples.length === channel.length && expected[n].samples.every((b, i) => (b - 128) / 128 === channel[i]));
        return { name: name || `unknown (${buffer.sampleRate} Hz, ${channel.length} samples)`, channels: buffer.numberOfChannels, stopped: entry.stopped };
      }), expected, 'soundsMade');
      assert.deepEqual(named.map(m => m.name).sort(), soundNames, 'every sound made once, each its file');
      assert.ok(named.every(m => m.channels === 1));

      const started = await page.evaluate((expected) => window.soundsStarted.map(entry => {
        const channel = entry.buffer.getChannelData(0);
        const name = Object.keys(expected).find(n => expected[n].samples.length === channel.length);
        return { name, stopped: entry.stopped };
      }), expected);
      const moves = puzzle.moves.length;
      assert.deepEqual(started.map(s => s.name),
        [...Array(moves).fill('MOVE'), 'VICTORY', ...Array(5).fill('POINTS')], 'the sounds in the order the game plays them');
      // The solving move's sound is cut off by the victory at once, and so on down the line.
      assert.deepEqual(started.map(s => s.stopped), [...Array(started.length - 1).fill(true), false]);
      assert.deepEqual(asked.filter(p => /\.wav$|\/sounds\//.test(p)), [], 'no sound file asked for');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],
];
