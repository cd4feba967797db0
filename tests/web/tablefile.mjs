// The highscore table moved between the desktop and the browser as the desktop's own file:
// "Highscore laden…" and "Highscore speichern…" in the Spiel menu.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startPage, menu, answerBox, highscoreRows } from './game.mjs';

// Written by the desktop's own code (its highscore tests prove it); these are its rows.
const fixtureRows = [['Jürgen Größe', '2147483647'], ['Ölmühlen-Oberförsterin Françoise', '300'],
  ['Zoë € ‰ Œ', '50'], ['', '-5'], ['Minus Müller', '-2147483648']];
const fixture = repo => fs.readFileSync(path.join(repo, 'tests', 'fixtures', 'desktop-table.hsf'));

// One record as the file holds it, the name given as code page 1252 bytes (latin1 here).
function record(name, points) {
  const bytes = Buffer.alloc(260);
  bytes[0] = name.length;
  bytes.write(name, 1, 'latin1');
  bytes.writeInt32LE(points, 256);
  return bytes;
}
const freshFile = Buffer.concat(Array.from({ length: 5 }, () => record('leer', 0)));
const otherFile = Buffer.concat([record('Anna', 90), record('Bert', 70), record('Carla', 40),
  record('Dora', 20), record('Emil', 10)]);

const storedBytes = async page => {
  const text = await page.evaluate(() => localStorage.getItem('kugelwirr/Highscore.hsf'));
  return text === null ? null : Buffer.from(text, 'base64');
};

function scratch() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'kugelwirr-tablefile-'));
}
function fileOf(folder, name, bytes) {
  const file = path.join(folder, name);
  fs.writeFileSync(file, bytes);
  return file;
}

// The chooser that `open` (a click or a key) opens. Asking for it tells the browser to hand the
// chooser over; a round trip to the page makes sure it was told before the player acts.
async function chooserFrom(page, open) {
  const chooser = page.waitForFileChooser({ timeout: 15000 });
  await page.evaluate(() => 0);
  await open();
  return chooser;
}

// Picks `file` in the chooser that "Highscore laden…" opens.
async function load(page, file) {
  const chooser = await chooserFrom(page, () => menu(page, 'Spiel1', 'Highscoreladen1'));
  assert.equal(chooser.isMultiple(), false);
  await chooser.accept([file]);
}

// The confirmation's five rows as [name, points], and its place numbers.
async function confirmationRows(page) {
  await page.waitForSelector('dialog[open] #MessageBox-Rows');
  return page.evaluate(() => [1, 2, 3, 4, 5].map(n => [
    document.getElementById(`MessageBox-Place${n}`).textContent,
    document.getElementById(`MessageBox-Name${n}`).textContent,
    document.getElementById(`MessageBox-Points${n}`).textContent]));
}
const numbered = rows => rows.map(([name, points], i) => [`${i + 1}.`, name, points]);

// Runs `start` (a menu click or keys) and returns the download it brings, with its file name.
async function download(browser, start) {
  const folder = scratch();
  const cdp = await browser.target().createCDPSession();
  try {
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
    let suggested = null;
    cdp.on('Browser.downloadWillBegin', e => { suggested = e.suggestedFilename; });
    const finished = new Promise((resolve, reject) => {
      cdp.on('Browser.downloadProgress', e => {
        if (e.state === 'completed') resolve();
        if (e.state === 'canceled') reject(new Error('download canceled'));
      });
    });
    await start();
    await finished;
    assert.equal(suggested, 'Highscore.hsf');
    assert.deepEqual(fs.readdirSync(folder), ['Highscore.hsf']);
    return fs.readFileSync(path.join(folder, 'Highscore.hsf'));
  } finally {
    await cdp.detach();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}
const save = (browser, page) => download(browser, () => menu(page, 'Spiel1', 'Highscorespeichern1'));

export const tests = [
  ['the two items stand above "Beenden" with their own accelerators', async ({ base, launch }) => {
    // Would catch items in the wrong menu or place, a wrong text, or an accelerator shared with
    // another item (a letter two items carry only moves the highlight).
    const browser = await launch();
    try {
      const page = await startPage(browser, base);
      const items = await page.$$eval('#Spiel1 .item', all => all.map(i => [i.id, i.querySelector('.text').textContent,
        i.querySelector('.text u') ? i.querySelector('.text u').textContent : '']));
      assert.deepEqual(items.slice(-3), [['Highscorespeichern1', 'Highscore speichern…', 's'],
        ['Highscoreladen1', 'Highscore laden…', 'l'], ['Beenden1', 'Beenden', 'B']]);
      const letters = items.map(i => i[2].toLowerCase());
      assert.equal(letters.filter(l => l === 's').length, 1);
      assert.equal(letters.filter(l => l === 'l').length, 1);
      // Alt+S opens the menu and S saves; Alt+S and L opens the file chooser.
      const saved = await download(browser, async () => {
        await page.keyboard.down('Alt');
        await page.keyboard.press('s');
        await page.keyboard.up('Alt');
        await page.keyboard.press('s');
      });
      assert.ok(saved.equals(freshFile));
      await page.keyboard.down('Alt');
      await page.keyboard.press('s');
      await page.keyboard.up('Alt');
      await page.waitForSelector('#Spiel1.open');
      const chooser = await chooserFrom(page, () => page.keyboard.press('l'));
      await chooser.cancel();
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['a table the desktop wrote loads after "Ja", shows its rows and saves back byte for byte', async ({ base, launch, repo }) => {
    // Would catch a second reading of the file that differs from the desktop's, names not read as
    // code page 1252, points read with the wrong sign or width, bytes behind the names dropped on
    // the way, or a download that is not the desktop's file.
    const browser = await launch();
    const folder = scratch();
    try {
      const page = await startPage(browser, base);
      const written = fixture(repo);
      await load(page, fileOf(folder, 'Highscore.hsf', written));
      assert.deepEqual(await confirmationRows(page), numbered(fixtureRows));
      await answerBox(page, 'Die Datei enthält diese Highscore-Tabelle:', 'MessageBox-Ja');
      assert.ok((await storedBytes(page)).equals(written));
      assert.deepEqual(await highscoreRows(page), fixtureRows);
      assert.ok((await save(browser, page)).equals(written));
      // Still the same after the page is opened anew.
      await page.close();
      const again = await startPage(browser, base);
      assert.ok((await save(browser, again)).equals(written));
      assert.deepEqual(again.errors, []);
    } finally {
      await browser.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }],

  ['"Nein" and Esc in the confirmation change nothing', async ({ base, launch, repo }) => {
    // Would catch a table kept before the player agreed, or kept on any answer.
    const browser = await launch();
    const folder = scratch();
    try {
      const page = await startPage(browser, base);
      await load(page, fileOf(folder, 'Highscore.hsf', fixture(repo)));
      await answerBox(page, 'Die Datei enthält diese Highscore-Tabelle:', 'MessageBox-Ja');
      const other = fileOf(folder, 'Andere.hsf', otherFile);
      for (const answer of ['click', 'Escape']) {
        await load(page, other);
        assert.deepEqual(await confirmationRows(page), numbered([['Anna', '90'], ['Bert', '70'], ['Carla', '40'],
          ['Dora', '20'], ['Emil', '10']]));
        const box = await page.$('dialog[open]');
        if (answer === 'click') await page.click('#MessageBox-Nein');
        else await page.keyboard.press('Escape');
        await page.waitForFunction(d => !d.isConnected, {}, box);
        assert.ok((await storedBytes(page)).equals(fixture(repo)), answer);
      }
      assert.deepEqual(await highscoreRows(page), fixtureRows);
    } finally {
      await browser.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }],

  ['files the desktop refuses, and files that cannot be read, get a German error box and change nothing', async ({ base, launch, repo }) => {
    // Would catch a file that ends inside a record (or holds none) being half taken, as the
    // desktop would half read it, instead of being refused with the desktop's words; and a file
    // that cannot be read leaving the game waiting or changing the table.
    const browser = await launch();
    const folder = scratch();
    try {
      const page = await startPage(browser, base);
      const written = fixture(repo);
      await load(page, fileOf(folder, 'Highscore.hsf', written));
      await answerBox(page, undefined, 'MessageBox-Ja');
      const damaged = [
        ['empty', Buffer.alloc(0)],
        ['the first record cut short', otherFile.subarray(0, 259)],
        ['ending inside the third record', otherFile.subarray(0, 600)],
        ['the fifth record one byte short', otherFile.subarray(0, 1299)],
      ];
      for (const [what, bytes] of damaged) {
        await load(page, fileOf(folder, `${bytes.length}.hsf`, bytes));
        await page.waitForSelector('dialog[open] #MessageBox-OK');
        assert.equal(await page.$eval('dialog[open] .caption', c => c.textContent), 'Fehler', what);
        await answerBox(page, 'Versuch hinter dem Dateiende zu lesen', 'MessageBox-OK');
        assert.ok((await storedBytes(page)).equals(written), what);
      }
      // A file that cannot be read once chosen (moved away meanwhile, or not to be opened).
      for (const [failure, text] of [['NotFoundError', 'Datei nicht gefunden'], ['NotReadableError', 'Dateizugriff verweigert']]) {
        await page.evaluate(name => {
          Blob.prototype.arrayBuffer = () => Promise.reject(new DOMException('weg', name));
        }, failure);
        await load(page, fileOf(folder, 'Highscore.hsf', otherFile));
        await answerBox(page, text, 'MessageBox-OK');
        assert.ok((await storedBytes(page)).equals(written), failure);
      }
      assert.deepEqual(await highscoreRows(page), fixtureRows);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }],

  ['files the desktop reads with fewer or more records are read the same way', async ({ base, launch, repo }) => {
    // Would catch refusing what the desktop reads: rows a shorter file does not reach keep the
    // table's own, and whatever stands behind the fifth record is ignored, however large.
    const browser = await launch();
    const folder = scratch();
    try {
      const page = await startPage(browser, base);
      const written = fixture(repo);
      await load(page, fileOf(folder, 'Highscore.hsf', written));
      await answerBox(page, undefined, 'MessageBox-Ja');

      await load(page, fileOf(folder, 'Zwei.hsf', otherFile.subarray(0, 520)));
      const mixed = [['Anna', '90'], ['Bert', '70'], ...fixtureRows.slice(2)];
      assert.deepEqual(await confirmationRows(page), numbered(mixed));
      await answerBox(page, undefined, 'MessageBox-Ja');
      assert.ok((await storedBytes(page)).equals(Buffer.concat([otherFile.subarray(0, 520), written.subarray(520)])));
      assert.deepEqual(await highscoreRows(page), mixed);

      // 64 MiB behind the five records.
      const large = path.join(folder, 'Gross.hsf');
      fs.writeFileSync(large, otherFile);
      fs.truncateSync(large, otherFile.length + 64 * 1024 * 1024);
      await load(page, large);
      assert.deepEqual((await confirmationRows(page)).map(r => r[1]), ['Anna', 'Bert', 'Carla', 'Dora', 'Emil']);
      await answerBox(page, undefined, 'MessageBox-Ja');
      assert.ok((await storedBytes(page)).equals(otherFile));
      assert.ok((await save(browser, page)).equals(otherFile));
    } finally {
      await browser.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }],

  ['every number the file can hold shows whole in the highscore dialog, ending at x = 320', async ({ base, launch }) => {
    // Would catch a points column that cuts the sign or the last digit of a long number, or one
    // that no longer ends where the desktop's does.
    const browser = await launch();
    const folder = scratch();
    try {
      const page = await startPage(browser, base);
      const values = [-2147483648, 2147483647, -999999999, -5, 0];
      const wide = 'W'.repeat(255);
      await load(page, fileOf(folder, 'Zahlen.hsf', Buffer.concat(values.map(v => record(wide, v)))));
      await answerBox(page, undefined, 'MessageBox-Ja');
      await menu(page, 'Spiel1', 'Highscoreanzeigen1');
      await page.waitForSelector('#TForm5[open]');
      const shown = await page.evaluate(() => {
        const client = document.getElementById('TForm5-Client').getBoundingClientRect();
        return [1, 2, 3, 4, 5].map(n => {
          const points = document.getElementById(`TForm5-p${n}`);
          const name = document.getElementById(`TForm5-n${n}`).getBoundingClientRect();
          const at = points.getBoundingClientRect();
          return { text: points.textContent, cut: points.scrollWidth > points.clientWidth, right: at.right - client.left,
            width: at.width, nameRight: name.right - client.left, left: at.left - client.left };
        });
      });
      values.forEach((value, i) => {
        const row = shown[i];
        assert.equal(row.text, String(value));
        assert.equal(row.cut, false, `${value} is cut`);
        assert.ok(Math.abs(row.right - 320) < 0.5, `${value} ends at ${row.right}`);
        assert.ok(row.width >= 72 - 0.5, `${value}: ${row.width} px wide`);
        assert.ok(row.nameRight <= row.left, `${value}: the name runs into the number`);
      });
      await page.click('#TForm5-SpeedButton1');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  }],

  ['with nothing stored, saving gives the file a fresh desktop table writes', async ({ base, launch }) => {
    // Would catch a save that offers nothing, or other bytes, when the browser has no table yet.
    const browser = await launch();
    try {
      const page = await startPage(browser, base);
      await page.evaluate(() => localStorage.removeItem('kugelwirr/Highscore.hsf'));
      assert.ok((await save(browser, page)).equals(freshFile));
      assert.equal(await storedBytes(page), null);
    } finally {
      await browser.close();
    }
  }],
];
