// The boxes and dialogs keyed as on the desktop, their icons, and leaving the page.
import assert from 'node:assert/strict';
import { startPage, closeInfo, newGame, menu, counter, answerBox, highscoreRows, sleep, giveUpLives, playToNameBox } from './game.mjs';

const openBoxId = page => page.evaluate(() => { const d = document.querySelector('dialog[open]'); return d ? d.id : null; });
const focusedId = page => page.evaluate(() => document.activeElement ? document.activeElement.id : null);
// Waits until the box that is open now has left the page.
async function gone(page, box) {
  await page.waitForFunction(d => !d.isConnected, {}, box);
}

// "Neues Rätsel" asked, answered by `keys`; true when a life went for it.
async function askNewPuzzle(page, keys) {
  const lives = await counter(page, 'ledlabel2');
  await menu(page, 'Spiel1', 'NeuesRtsel1');
  await page.waitForSelector('dialog[open] #MessageBox-Nein');
  const box = await page.$('dialog[open]');
  assert.equal(await focusedId(page), 'MessageBox-Ja', 'the box opens with "Ja" focused');
  for (const key of keys) {
    if (key === 'Shift+Tab') {
      await page.keyboard.down('Shift'); await page.keyboard.press('Tab'); await page.keyboard.up('Shift');
    } else {
      await page.keyboard.press(key);
    }
  }
  await gone(page, box);
  await sleep(50);
  return (await counter(page, 'ledlabel2')) === lives - 1;
}

export const tests = [
  ['Return and Space press the focused button of a confirmation, Esc answers "Nein"', async ({ base, launch }) => {
    // Would catch Return sending the box's default answer whatever has the focus (a life lost
    // after Tab, Return on "Nein"), a dead Space, or Esc answering anything but "Nein".
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      await newGame(page);
      const cases = [
        [['Tab', 'Enter'], false],
        [['Tab', 'Space'], false],
        [['Escape'], false],
        [['Tab', 'Tab', 'Enter'], true],
        [['Enter'], true],
        [['Space'], true],
        [['Tab', 'Shift+Tab', 'Space'], true],
      ];
      for (const [keys, yes] of cases)
        assert.equal(await askNewPuzzle(page, keys), yes, `${keys.join(', ')} answers ${yes ? 'Ja' : 'Nein'}`);
      // "Programm beenden?" the same way: Tab, Return keeps the game.
      await menu(page, 'Spiel1', 'Beenden1');
      await page.waitForSelector('dialog[open] #MessageBox-Nein');
      let box = await page.$('dialog[open]');
      await page.keyboard.press('Tab');
      assert.equal(await focusedId(page), 'MessageBox-Nein');
      await page.keyboard.press('Enter');
      await gone(page, box);
      assert.equal(await page.$eval('#ended', e => e.hidden), true, 'Tab, Return on "Beenden" keeps the game');
      // "Neues Spiel?" during a game: Tab, Space keeps it.
      await menu(page, 'Spiel1', 'Neu1');
      await page.waitForSelector('dialog[open] #MessageBox-Nein');
      assert.equal(await page.$eval('#MessageBox-Text', e => e.textContent), 'Neues Spiel?');
      box = await page.$('dialog[open]');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Space');
      await gone(page, box);
      assert.equal(await counter(page, 'ledlabel2'), 5, 'the game goes on with its lives');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['the name box: Return in the field is "OK", on a focused "Abbrechen" it cancels; the question keyed too', async ({ base, launch, engineFacts }) => {
    // Would catch Return answering "OK" from a focused "Abbrechen", or "Ja" from a focused "Nein"
    // in the name question, which would store a name the player declined.
    const puzzle = engineFacts('puzzle', '1');
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      await playToNameBox(page, puzzle);
      // Typed, then Tab to "OK", Tab to "Abbrechen", Return: an empty name is asked about.
      let box = await page.$('dialog[open]');
      await page.type('#InputBox-Edit', 'Dora');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      assert.equal(await focusedId(page), 'InputBox-Abbrechen');
      await page.keyboard.press('Enter');
      await gone(page, box);
      await page.waitForSelector('dialog[open] #MessageBox-Nein');
      assert.equal(await page.$eval('#MessageBox-Text', e => e.textContent), '"" übernehmen?');
      // Tab, Return on "Nein": the name box again.
      box = await page.$('dialog[open]');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
      await gone(page, box);
      await page.waitForSelector('#InputBox-Edit');
      box = await page.$('dialog[open]');
      await page.type('#InputBox-Edit', 'Emil');
      await page.keyboard.press('Enter');
      await gone(page, box);
      await page.waitForSelector('dialog[open] #MessageBox-Ja');
      assert.equal(await page.$eval('#MessageBox-Text', e => e.textContent), '"Emil" übernehmen?');
      box = await page.$('dialog[open]');
      await page.keyboard.press('Enter');
      await gone(page, box);
      await answerBox(page, 'Neues Spiel?', 'MessageBox-Nein');
      const rows = await highscoreRows(page);
      assert.deepEqual(rows[0], ['Emil', String(puzzle.points)]);
      assert.deepEqual(rows[1], ['leer', '0']);
    } finally {
      await browser.close();
    }
  }],

  ['the program-info box and the highscore dialog ignore Return, Space and Esc; their flat buttons take no focus', async ({ base, launch }) => {
    // Would catch a flat button that takes the focus (and shows a ring), or a key that closes a
    // dialog whose only way out is its button.
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { keepInfo: true });
      const dialogs = [['TForm2', () => page.keyboard.press('F2')], ['TForm5', () => menu(page, 'Spiel1', 'Highscoreanzeigen1')]];
      for (const [id, open] of dialogs) {
        if (!(await page.$(`#${id}[open]`))) await open();
        await page.waitForSelector(`#${id}[open]`);
        const button = `${id}-SpeedButton1`;
        for (const key of ['Enter', 'Space', 'Escape', 'Tab', 'Enter', 'Space', 'Tab', 'Escape', 'Escape']) {
          await page.keyboard.press(key);
          await sleep(30);
          assert.equal(await openBoxId(page), id, `${id} still open after ${key}`);
          assert.notEqual(await focusedId(page), button, `${id}: the flat button took the focus after ${key}`);
        }
        // Nothing in the dialog can take the focus, and its button shows no ring.
        assert.equal(await page.$eval(`#${id}`, d => d.querySelectorAll('button, input, a[href], [tabindex]').length), 0);
        assert.equal(await page.$eval(`#${button}`, b => getComputedStyle(b).outlineStyle), 'none');
        // A click still closes it.
        const box = await page.$('dialog[open]');
        await page.click(`#${button}`);
        await gone(page, box);
      }
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['boxes show the question, information and error icons, in the set of the screen\'s resolution', async ({ base, launch }) => {
    // Would catch a box without its icon, the wrong icon for its kind, or the small icon blown up
    // on a fine screen.
    for (const ratio of [1, 1.5, 2]) {
      const browser = await launch({ ratio });
      try {
        const page = await browser.newPage();
        page.errors = [];
        page.on('pageerror', e => page.errors.push(String(e)));
        // Storage that ends inside a record: an error box when the table is shown.
        await page.evaluateOnNewDocument(() => localStorage.setItem('kugelwirr/Highscore.hsf', btoa('\x04leer')));
        await page.goto(base + '/');
        await page.waitForSelector('#TForm2[open]');
        await closeInfo(page);
        const icon = async () => {
          await page.waitForFunction(() => { const i = document.querySelector('dialog[open] img.icon'); return i && i.complete && i.naturalWidth > 0; });
          return page.$eval('dialog[open] img.icon', i => {
            const r = i.getBoundingClientRect();
            return { kind: i.dataset.icon, file: new URL(i.currentSrc).pathname, shown: [r.width, r.height] };
          });
        };
        const fine = ratio > 1;
        const expect = kind => ({ kind, file: `/boxicons/${kind}${fine ? '@2x' : ''}.png`, shown: [32, 32] });
        await menu(page, 'Spiel1', 'Beenden1');
        await page.waitForSelector('dialog[open] #MessageBox-Nein');
        assert.deepEqual(await icon(), expect('question'), `ratio ${ratio}: question`);
        await answerBox(page, 'Programm beenden?', 'MessageBox-Nein');
        await menu(page, 'Spiel1', 'Highscoreanzeigen1');
        await page.waitForSelector('dialog[open] #MessageBox-OK');
        assert.equal(await page.$eval('dialog[open] .caption', e => e.textContent), 'Fehler');
        assert.deepEqual(await icon(), expect('error'), `ratio ${ratio}: error`);
        await answerBox(page, undefined, 'MessageBox-OK');
        await page.waitForSelector('#TForm5[open]');
        await page.click('#TForm5-SpeedButton1');
        await page.waitForFunction(() => !document.querySelector('#TForm5'));
        await page.close();
        const refused = await browser.newPage();
        await refused.evaluateOnNewDocument(() => {
          Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('verweigert', 'SecurityError'); } });
        });
        await refused.goto(base + '/');
        await refused.waitForSelector('dialog[open] #MessageBox-OK');
        await refused.waitForFunction(() => { const i = document.querySelector('dialog[open] img.icon'); return i && i.complete && i.naturalWidth > 0; });
        assert.deepEqual(await refused.$eval('dialog[open] img.icon', i => {
          const r = i.getBoundingClientRect();
          return { kind: i.dataset.icon, file: new URL(i.currentSrc).pathname, shown: [r.width, r.height] };
        }), expect('information'), `ratio ${ratio}: information`);
      } finally {
        await browser.close();
      }
    }
  }],

  ['leaving the page during a game asks with the browser\'s prompt, and only then', async ({ base, launch }) => {
    // Would catch a running game lost to a reload or a closed tab without a question, or a
    // question where nothing would be lost.
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      const asked = [];
      page.on('dialog', async dialog => {
        asked.push(dialog.type());
        if (page.stay) await dialog.dismiss(); else await dialog.accept();
      });
      // No game yet: a reload asks nothing.
      await page.reload();
      await page.waitForSelector('#TForm2[open]');
      assert.deepEqual(asked, []);
      await closeInfo(page);
      await newGame(page);
      // During the game: asked; staying keeps the game.
      page.stay = true;
      await page.reload({ timeout: 3000 }).catch(() => {});
      assert.deepEqual(asked, ['beforeunload']);
      assert.equal(await counter(page, 'ledlabel2'), 9, 'the game is still there');
      assert.equal(await page.$('#TForm2[open]'), null);
      // Another address, asked again; leaving goes.
      page.stay = false;
      await page.goto(base + '/kgwr13.html');
      assert.deepEqual(asked, ['beforeunload', 'beforeunload']);
      assert.match(await page.title(), /Hilfe/);
      // A game ended by its last life asks nothing any more.
      await page.goto(base + '/?seed=1');
      await page.waitForSelector('#TForm2[open]');
      await closeInfo(page);
      await newGame(page);
      await giveUpLives(page);
      await answerBox(page, 'Leider haben Sie dieses Spiel verloren.', 'MessageBox-OK');
      await answerBox(page, 'Neues Spiel?', 'MessageBox-Nein');
      await page.reload();
      await page.waitForSelector('#TForm2[open]');
      assert.deepEqual(asked, ['beforeunload', 'beforeunload']);
      // Closing the tab during a game asks too.
      await closeInfo(page);
      await newGame(page);
      page.stay = false;
      await page.close({ runBeforeUnload: true });
      const until = Date.now() + 3000;
      while (asked.length < 3 && Date.now() < until) await sleep(20);
      assert.deepEqual(asked, ['beforeunload', 'beforeunload', 'beforeunload']);
    } finally {
      await browser.close();
    }
  }],

  ['"Beenden" closes the help page the game opened', async ({ base, launch }) => {
    // Would catch a help page left open after the game has ended, as the desktop's viewer is told to quit.
    const browser = await launch();
    try {
      const page = await startPage(browser, base);
      const opened = new Promise(resolve => browser.once('targetcreated', t => resolve(t)));
      await page.keyboard.press('F1');
      const target = await opened;
      const help = await target.page();
      await help.waitForFunction(() => document.readyState === 'complete');
      await page.bringToFront();
      const destroyed = new Promise(resolve => browser.on('targetdestroyed', t => { if (t === target) resolve(true); }));
      await menu(page, 'Spiel1', 'Beenden1');
      await answerBox(page, 'Programm beenden?', 'MessageBox-Nein');
      await sleep(200);
      assert.equal(help.isClosed(), false, 'declining keeps the help page');
      await menu(page, 'Spiel1', 'Beenden1');
      await answerBox(page, 'Programm beenden?', 'MessageBox-Ja');
      assert.equal(await Promise.race([destroyed, sleep(3000).then(() => false)]), true, 'help page closed');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],
];
