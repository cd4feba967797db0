// Playing without a mouse: the keyboard's frame moved by the arrows, Return and Space as the
// buttons' releases, and what a screen reader finds in the page's accessibility tree.
import assert from 'node:assert/strict';
import { startPage, counter, waitCounter, hollowPoint, sleep, menu } from './game.mjs';

const axisWords = { vertical: 'senkrecht', horizontal: 'waagerecht', rising: 'steigende Diagonale', falling: 'fallende Diagonale' };
const anyAxis = /senkrecht|waagerecht|steigende Diagonale|fallende Diagonale/;

// The framed hollow as [column, row], or null while no frame shows.
async function framed(page) {
  const id = await page.$eval('#Label5', e => e.getAttribute('aria-activedescendant'));
  if (!id) return null;
  const [, c, r] = id.split('-').map(Number);
  return [c, r];
}

async function press(page, key) {
  await page.keyboard.press(key);
  await sleep(30);
}

// Moves the frame onto (column, row) with the arrows, showing it first.
async function frameTo(page, column, row) {
  if (!(await framed(page))) await press(page, 'ArrowUp');
  for (let guard = 0; guard < 12; guard++) {
    const [c, r] = await framed(page);
    if (c === column && r === row) return;
    await press(page, c < column ? 'ArrowRight' : c > column ? 'ArrowLeft' : r < row ? 'ArrowDown' : 'ArrowUp');
  }
  assert.deepEqual(await framed(page), [column, row]);
}

// Every node of the accessibility tree and every element of the page that speaks of an axis.
async function axisMentions(page) {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const tree = [];
  for (const node of nodes) {
    const texts = [node.name, node.description, node.value].map(p => (p && p.value) || '').join(' | ');
    if (anyAxis.test(texts)) tree.push({ name: node.name && node.name.value, description: node.description && node.description.value });
  }
  const dom = await page.evaluate(source => {
    const words = new RegExp(source);
    const found = [];
    for (const e of document.querySelectorAll('*')) {
      const own = [...e.attributes].map(a => a.value).join(' ') + ' ' +
        [...e.childNodes].filter(n => n.nodeType === Node.TEXT_NODE).map(n => n.textContent).join(' ');
      if (words.test(own)) found.push(e.id || e.tagName);
    }
    return found;
  }, anyAxis.source);
  return { tree, dom };
}

export const tests = [
  ['a whole puzzle played by keys only, from the menu to the next puzzle', async ({ base, launch, engineFacts }) => {
    // Would catch an arrow that moves the frame wrongly, Return or Space releasing the wrong
    // button or not over the framed hollow, or keys that play during the count-up.
    const puzzle = engineFacts('puzzle', '1');
    assert.ok(puzzle.solvable);
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      // "&Neu" through the menu's accelerator and Return.
      await page.keyboard.down('Alt'); await page.keyboard.press('s'); await page.keyboard.up('Alt');
      await page.keyboard.press('Enter');
      await waitCounter(page, 'ledlabel2', 9);
      assert.equal(await framed(page), null, 'no frame before the first arrow');
      // Everything the live region says, kept as a listening reader hears it.
      await page.evaluate(() => {
        window.said = [];
        const region = document.getElementById('reader-news');
        new MutationObserver(() => window.said.push(region.textContent)).observe(region, { childList: true, characterData: true, subtree: true });
      });
      await press(page, 'ArrowLeft');
      assert.deepEqual(await framed(page), [2, 2], 'the first arrow shows the frame in the middle');
      const used = [0, 0, 0, 0, 0, 0];
      for (const [i, move] of puzzle.moves.entries()) {
        await frameTo(page, move.column, move.row);
        await press(page, move.button === 'left' ? 'Enter' : ' ');
        used[move.ball]++;
        if (i < puzzle.moves.length - 1) await waitCounter(page, `ledlabel${move.ball + 2}`, 8 - used[move.ball]);
      }
      // During the count-up the keys do nothing.
      const at = await framed(page);
      await press(page, 'ArrowDown');
      await press(page, 'ArrowRight');
      assert.deepEqual(await framed(page), at, 'the frame moved during the count-up');
      await page.waitForFunction(() => document.getElementById('Image2').getAttribute('data-picture') === 'iggut');
      await waitCounter(page, 'ledlabel1', puzzle.points, 15000);
      for (let n = 1; n <= 5; n++) await waitCounter(page, `ledlabel${n + 2}`, 8, 5000);
      assert.equal(await counter(page, 'ledlabel2'), 9);
      // The live region told the outcome and the points.
      const said = await page.evaluate(() => window.said);
      assert.ok(said.some(t => t.includes('Status: Gut!')), said.join(' / '));
      assert.ok(said.some(t => t.includes(`Punkte: ${puzzle.points}`)), said.join(' / '));
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['the axis is found only on the framed hollow, drawn there at the screen\'s resolution, and nowhere while a box is open', async ({ base, launch, engineFacts }) => {
    // Would catch an axis told by a hollow the frame left, by the page's text, or while the mouse
    // or a box took over; and a frame drawn blurred on a fine screen.
    const axes = Object.fromEntries(engineFacts('axes').map(a => [`${a.column},${a.row}`, axisWords[a.axis]]));
    const browser = await launch({ ratio: 2 });
    try {
      const page = await startPage(browser, base, { seed: 2 });
      assert.deepEqual(await axisMentions(page), { tree: [], dom: [] }, 'an axis before any key');
      const board = await page.$eval('#Label5', e => [e.getAttribute('role'), e.getAttribute('aria-label'), e.tabIndex]);
      assert.deepEqual(board, ['listbox', 'Spielbrett', 0]);
      for (const [column, row] of [[2, 1], [2, 0], [3, 0], [0, 4]]) {
        await frameTo(page, column, row);
        const { tree, dom } = await axisMentions(page);
        assert.equal(tree.length, 1, `one node tells an axis at ${column},${row}: ${JSON.stringify(tree)}`);
        assert.ok(tree[0].name.startsWith(`Spalte ${column + 1}, Zeile ${row + 1}, `), tree[0].name);
        assert.equal(tree[0].description, axes[`${column},${row}`]);
        assert.deepEqual(dom, [`Label5-${column}-${row}`]);
      }
      // The frame and its arrow at twice the resolution; the arrow's middle is black.
      const drawn = await page.$eval('#Form1 canvas.finger:not([hidden])', c => {
        const ctx = c.getContext('2d');
        const middle = ctx.getImageData(c.width / 2, c.height / 2, 1, 1).data;
        return [c.width, c.style.width, middle[0] + middle[1] + middle[2], middle[3]];
      });
      assert.deepEqual(drawn, [136, '68px', 0, 255]);

      // A box open: the keys move nothing and no axis is told or drawn; it closes, the axis is back.
      await page.keyboard.press('F2');
      await page.waitForSelector('#TForm2[open]');
      const before = await framed(page);
      await press(page, 'ArrowUp');
      await press(page, 'ArrowLeft');
      assert.deepEqual(await framed(page), before);
      assert.deepEqual(await axisMentions(page), { tree: [], dom: [] }, 'an axis while a box is open');
      const arrow = () => page.$eval('#Form1 canvas.finger:not([hidden])', c => c.getContext('2d').getImageData(c.width / 2, c.height / 2, 1, 1).data[3]);
      assert.equal(await arrow(), 0, 'the arrow drawn under the box');
      await page.click('#TForm2-SpeedButton1');
      await page.waitForFunction(() => !document.querySelector('#TForm2'));
      assert.equal((await axisMentions(page)).tree.length, 1, 'the axis back after the box');
      assert.equal(await arrow(), 255);
      // Moved on: the mouse over the board then hides the frame and its words.
      await frameTo(page, 1, 1);
      assert.equal((await axisMentions(page)).tree.length, 1);
      const p = await hollowPoint(page, 3, 3);
      await page.mouse.move(p.x - 2, p.y);
      await page.mouse.move(p.x, p.y);
      await page.waitForFunction(() => !document.getElementById('Label5').getAttribute('aria-activedescendant'));
      assert.deepEqual(await axisMentions(page), { tree: [], dom: [] }, 'an axis after the mouse came back');
      assert.equal(await page.$('#Form1 canvas.finger:not([hidden])'), null, 'the frame stays drawn');
      // The next arrow shows the frame on the hollow under the pointer, its axis there and not as the pointer.
      await press(page, 'ArrowDown');
      assert.deepEqual(await framed(page), [3, 3]);
      assert.equal(await page.$eval('#Form1', e => e.style.cursor), '');
      assert.equal((await axisMentions(page)).tree[0].description, axes['3,3']);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['a screen reader finds the counters, the status and the preview named, and the changes spoken', async ({ base, launch }) => {
    // Would catch an unnamed counter or picture, a counter read without its value, or a move not
    // announced through the live region.
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      await page.keyboard.down('Alt'); await page.keyboard.press('s'); await page.keyboard.up('Alt');
      await page.keyboard.press('Enter');
      await waitCounter(page, 'ledlabel2', 9);
      const cdp = await page.createCDPSession();
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      await cdp.detach();
      const named = Object.fromEntries(nodes.filter(n => n.name && n.name.value)
        .map(n => [n.name.value, (n.description && n.description.value) || '']));
      assert.equal(named['Punkte'], '0');
      assert.equal(named['Leben'], '9');
      assert.equal(named['Züge der holzfarbenen Kugel'], '8');
      assert.match(named['Aufgabe'], /^blaue Kugel: Spalte \d, Zeile \d; gelbgrüne Kugel: /);
      assert.ok('Status' in named, 'status named');
      assert.equal(nodes.filter(n => n.role && n.role.value === 'option').length, 25);
      // A refused or executed move, spoken and shown as the status's words.
      await frameTo(page, 0, 0);
      for (const key of ['Enter', ' ']) {
        await press(page, key);
        await page.waitForFunction(() => document.getElementById('Image2').getAttribute('aria-description'));
      }
      const status = await page.$eval('#Image2', e => e.getAttribute('aria-description'));
      assert.ok(['Zug ausgeführt', 'Zug nicht möglich'].includes(status), status);
      assert.ok((await page.$eval('#reader-news', e => [e.getAttribute('aria-live'), e.textContent])).every(Boolean));
      assert.ok((await page.$eval('#reader-news', e => e.textContent)).includes(`Status: ${status}`));
    } finally {
      await browser.close();
    }
  }],

  ['a screen reader reads the highscore table row by row, in German and in English', async ({ base, launch }) => {
    // Would catch a table read as bare numbers ("1.", "0"), a row read twice (the drawn labels and
    // the reader's row), a heading picture without its words, or words that skip the catalogue.
    for (const [languages, heading, row] of [
      ['de-DE,de', 'Die Cracks:', ['Platz 1', 'leer', '0 Punkte']],
      ['en-GB,en', 'Best Scores:', ['Place 1', 'leer', '0 points']]]) {
      const browser = await launch({ languages });
      try {
        const page = await startPage(browser, base, { seed: 1 });
        await menu(page, 'Spiel1', 'Highscoreanzeigen1');
        await page.waitForSelector('#TForm5[open]');
        const cdp = await page.createCDPSession();
        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
        await cdp.detach();
        const shown = nodes.filter(n => !n.ignored);
        const named = role => shown.filter(n => n.role && n.role.value === role).map(n => n.name && n.name.value);
        assert.ok(named('image').includes(heading), `${languages}: ${named('image')}`);
        const cells = named('cell');
        assert.equal(cells.length, 15, `${languages}: ${cells}`);
        assert.deepEqual(cells.slice(0, 3), row, languages);
        assert.equal(cells[12], row[0].replace('1', '5'), languages);
        const texts = shown.filter(n => n.role && n.role.value === 'StaticText').map(n => n.name && n.name.value);
        assert.ok(!texts.includes('1.') && !texts.includes('0'), `${languages}: the drawn labels are read too: ${texts}`);
        await page.click('#TForm5-SpeedButton1');
        await page.waitForFunction(() => !document.querySelector('#TForm5'));
      } finally {
        await browser.close();
      }
    }
  }],

  ['under English the board, the counters and the axis speak English', async ({ base, launch }) => {
    // Would catch a word that skipped the catalogue.
    const browser = await launch({ languages: 'en-GB,en' });
    try {
      const page = await startPage(browser, base, { seed: 1 });
      await frameTo(page, 1, 0);
      const words = await page.evaluate(() => [document.getElementById('Label5').getAttribute('aria-label'),
        document.getElementById('Label5-1-0').getAttribute('aria-label'),
        document.getElementById('Label5-1-0').getAttribute('aria-description'),
        document.getElementById('ledlabel1-name').textContent]);
      assert.deepEqual(words.map(w => anyAxis.test(w) || /Spalte|Spielbrett|Punkte/.test(w)), [false, false, false, false], String(words));
      assert.equal(words[0], 'Board');
      assert.equal(words[3], 'Score');
    } finally {
      await browser.close();
    }
  }],
];
