// Several tabs of one browser and the one stored highscore table: results confirmed at the same
// moment, and a tab whose copy of the storage lags behind another's write.
import assert from 'node:assert/strict';
import { startPage, playToResult, playToNameBox, highscoreRows, answerBox, closeInfo } from './game.mjs';

// Plays the seed's first puzzle, gives up the lives and types `name`; leaves the page at the
// question whether to keep it.
async function playToQuestion(page, puzzle, name) {
  await playToNameBox(page, puzzle);
  await page.type('#InputBox-Edit', name);
  await page.keyboard.press('Enter');
  await page.waitForFunction(name => { const t = document.getElementById('MessageBox-Text'); return t && t.textContent === `"${name}" übernehmen?`; }, {}, name);
}

// The stored text of a table of five [name, points] rows, as the desktop's file holds it.
function tableText(rows) {
  const bytes = Buffer.alloc(1300);
  rows.forEach(([name, points], i) => {
    bytes[i * 260] = name.length;
    bytes.write(name, i * 260 + 1, 'latin1');
    bytes.writeInt32LE(points, i * 260 + 256);
  });
  return bytes.toString('base64');
}

// Notes in the page's IndexedDB that `text` was the table last kept under the lock, replacing `replaced`.
function noteKept(page, text, replaced) {
  return page.evaluate((text, replaced) => new Promise((resolve, reject) => {
    const request = indexedDB.open('kugelwirr', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('kept');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const t = request.result.transaction('kept', 'readwrite');
      t.objectStore('kept').put({ text, replaced }, 'kugelwirr/Highscore.hsf');
      t.oncomplete = () => { request.result.close(); resolve(); };
      t.onerror = () => reject(t.error);
    };
  }), text, replaced);
}

export const tests = [
  ['two tabs confirming their results within milliseconds both keep them, round after round', async ({ base, launch, engineFacts }) => {
    // Would catch a read, insert and write of the stored table that another tab can come between,
    // so that one of two results confirmed at the same moment is lost without a word.
    const puzzle = engineFacts('puzzle', '1');
    const browser = await launch();
    try {
      const tabs = [await startPage(browser, base, { seed: 1 }), await startPage(browser, base, { seed: 1 })];
      const points = String(puzzle.points);
      let earlier = [];
      for (let round = 1; round <= 4; round++) {
        const names = [`A${round}`, `B${round}`];
        for (const [i, tab] of tabs.entries()) {
          await tab.bringToFront();
          await playToQuestion(tab, puzzle, names[i]);
        }
        // Both "Ja" at once: each tab's click is one call, sent to both without waiting.
        const clicked = await Promise.all(tabs.map(tab => tab.evaluate(() => { document.getElementById('MessageBox-Ja').click(); return performance.timeOrigin + performance.now(); })));
        assert.ok(Math.abs(clicked[0] - clicked[1]) < 50, `round ${round}: answered ${Math.abs(clicked[0] - clicked[1])} ms apart`);
        // A tab in the background draws no frames: each answers in front.
        for (const tab of tabs) {
          await tab.bringToFront();
          await answerBox(tab, 'Neues Spiel?', 'MessageBox-Nein');
        }
        await tabs[0].bringToFront();
        const rows = await highscoreRows(tabs[0]);
        // Equal points: the later result above the earlier, both above the last rounds' results.
        assert.deepEqual(rows.slice(0, 2).map(r => r[0]).sort(), names, `round ${round}: ${JSON.stringify(rows)}`);
        assert.deepEqual(rows.slice(0, 2).map(r => r[1]), [points, points]);
        assert.deepEqual(rows.slice(2, 2 + earlier.length).map(r => r[0]), earlier.slice(0, 3), `round ${round}: the earlier results below`);
        earlier = rows.map(r => r[0]);
        for (const tab of tabs) {
          await tab.bringToFront();
          await tab.reload();
          await tab.waitForSelector('#TForm2[open]');
          await closeInfo(tab);
        }
      }
    } finally {
      await browser.close();
    }
  }],

  ['a tab whose copy of the storage lags behind the last locked write puts its result into the newer table', async ({ base, launch, engineFacts }) => {
    // Would catch a tab that holds the lock but writes its result into the table it last saw,
    // over another tab's result its copy of the storage has not received yet; and a table changed
    // outside the lock (an older copy of the game) taken for such a stale copy.
    const puzzle = engineFacts('puzzle', '1');
    const points = String(puzzle.points);
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      const seen = tableText([['Alt', 10], ['leer', 0], ['leer', 0], ['leer', 0], ['leer', 0]]);
      const newer = tableText([['Neu', 5000], ['Alt', 10], ['leer', 0], ['leer', 0], ['leer', 0]]);
      await page.evaluate(text => localStorage.setItem('kugelwirr/Highscore.hsf', text), seen);
      await noteKept(page, newer, [seen]);
      await playToResult(page, puzzle, 'Paul');
      assert.deepEqual(await highscoreRows(page), [['Neu', '5000'], ['Paul', points], ['Alt', '10'], ['leer', '0'], ['leer', '0']]);
      // A table that was never kept under the lock stands as it is.
      const outside = tableText([['Olga', 7000], ['leer', 0], ['leer', 0], ['leer', 0], ['leer', 0]]);
      await page.evaluate(text => localStorage.setItem('kugelwirr/Highscore.hsf', text), outside);
      await page.reload();
      await page.waitForSelector('#TForm2[open]');
      await closeInfo(page);
      await playToResult(page, puzzle, 'Rita');
      assert.deepEqual(await highscoreRows(page), [['Olga', '7000'], ['Rita', points], ['leer', '0'], ['leer', '0'], ['leer', '0']]);
    } finally {
      await browser.close();
    }
  }],
];
