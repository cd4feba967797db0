// The highscore table in the browser's storage: the desktop file's 1300 bytes, kept across reloads
// and tabs, and a game that plays on where storage is refused.
import assert from 'node:assert/strict';
import { startPage, playToResult, highscoreRows, answerBox, closeInfo } from './game.mjs';

const empty = ['leer', '0'];
const storedBytes = page => page.evaluate(() => {
  const text = localStorage.getItem('kugelwirr/Highscore.hsf');
  return text === null ? null : Array.from(atob(text), c => c.charCodeAt(0));
});

export const tests = [
  ['the name field takes only what the table keeps: the question shows what is stored', async ({ base, launch, engineFacts }) => {
    // Would catch a field that takes characters code page 1252 lacks, so that "Łukasz 😀" is asked
    // about as typed and stored as "?ukasz ?"; and a pasted text that slips past the rule.
    const puzzle = engineFacts('puzzle', '1');
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      await playToResult(page, puzzle, 'ukasz ', 'Łukasz 😀');
      const bytes = await storedBytes(page);
      assert.deepEqual(bytes.slice(0, 7), [6, 117, 107, 97, 115, 122, 32]);
      assert.deepEqual(await highscoreRows(page), [['ukasz ', String(puzzle.points)], empty, empty, empty, empty]);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['a result entered stays after a reload, stored as the file\'s 1300 bytes', async ({ base, launch, engineFacts }) => {
    // Would catch a table that is not written, written in another layout, or read back wrongly;
    // and a name read as markup.
    const puzzle = engineFacts('puzzle', '1');
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      const fresh = await storedBytes(page);
      assert.equal(fresh.length, 1300);
      assert.deepEqual(fresh.slice(0, 5), [4, 108, 101, 101, 114]); // "leer"
      const name = '<b>Jürgen</b>';
      await playToResult(page, puzzle, name);
      await page.reload();
      await page.waitForSelector('#TForm2[open]');
      await closeInfo(page);
      assert.deepEqual(await highscoreRows(page), [[name, String(puzzle.points)], empty, empty, empty, empty]);
      assert.equal(await page.$('#TForm5-n1 b'), null);
      const bytes = await storedBytes(page);
      assert.equal(bytes.length, 1300);
      // Length byte, code page 1252 ("ü" is 0xFC), points little-endian at 256.
      assert.deepEqual(bytes.slice(0, 14), [13, 60, 98, 62, 74, 0xfc, 114, 103, 101, 110, 60, 47, 98, 62]);
      assert.equal(bytes[256] | bytes[257] << 8, puzzle.points);
      assert.deepEqual(bytes.slice(260, 265), [4, 108, 101, 101, 114]);
    } finally {
      await browser.close();
    }
  }],

  ['two tabs both keep their results: each reads the table before it changes it', async ({ base, launch, engineFacts }) => {
    // Would catch a tab writing the table it read at its start over the other tab's result.
    const puzzle = engineFacts('puzzle', '1');
    const browser = await launch();
    try {
      const first = await startPage(browser, base, { seed: 1 });
      const second = await startPage(browser, base, { seed: 1 });
      await first.bringToFront();
      await playToResult(first, puzzle, 'Anna');
      await second.bringToFront();
      await playToResult(second, puzzle, 'Bert');
      // Equal points: the newer result goes above the older.
      const both = [['Bert', String(puzzle.points)], ['Anna', String(puzzle.points)], empty, empty, empty];
      assert.deepEqual(await highscoreRows(second), both);
      await first.bringToFront();
      assert.deepEqual(await highscoreRows(first), both);
    } finally {
      await browser.close();
    }
  }],

  ['where the browser refuses storage the game says so once in German and plays on', async ({ base, launch, engineFacts }) => {
    // Would catch a game that stops, or nags, when localStorage throws (private windows, full quota).
    const puzzle = engineFacts('puzzle', '1');
    const browser = await launch();
    try {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('verweigert', 'SecurityError'); } });
      });
      await page.goto(base + '/?seed=1');
      await answerBox(page, 'nicht dauerhaft', 'MessageBox-OK');
      await page.waitForSelector('#TForm2[open]');
      await closeInfo(page);
      await playToResult(page, puzzle, 'Carla');
      // This visit still shows its result, and the refusal was told only once.
      assert.deepEqual(await highscoreRows(page), [['Carla', String(puzzle.points)], empty, empty, empty, empty]);
    } finally {
      await browser.close();
    }
  }],
];
