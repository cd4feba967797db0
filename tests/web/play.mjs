// Whole rounds played with real mouse events: a solved puzzle, a lost round, undo, and which
// releases reach the board.
import assert from 'node:assert/strict';
import { startPage, newGame, clickHollow, hollowPoint, formOrigin, counter, waitCounter, ballHollow,
  answerBox, playSolution, statusPicture, sleep, menu } from './game.mjs';

export const tests = [
  ['a puzzle solved by mouse releases scores the solver\'s points and lays out the next', async ({ base, launch, engineFacts }) => {
    // Would catch a release that moves the wrong way, a lost count-up step, or wrong points.
    const puzzle = engineFacts('puzzle', '1');
    assert.ok(puzzle.solvable);
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      await newGame(page);
      for (let n = 1; n <= 5; n++) {
        assert.deepEqual(await ballHollow(page, n), puzzle.balls[n - 1], `ball ${n}`);
        assert.deepEqual(await page.$eval(`#p${n}`, e => [e.offsetLeft, e.offsetTop, e.hidden]), [...puzzle.pins[n - 1], false], `pin ${n}`);
      }
      await playSolution(page, puzzle);
      await page.waitForFunction(() => document.getElementById('Image2').getAttribute('data-picture') === 'iggut');
      // 2.5 s, then five steps of 0.75 s; the score ends at the solver's figure and the budgets start afresh.
      await waitCounter(page, 'ledlabel1', puzzle.points, 15000);
      for (let n = 1; n <= 5; n++) await waitCounter(page, `ledlabel${n + 2}`, 8, 5000);
      assert.equal(await counter(page, 'ledlabel2'), 9);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['a ball that runs out of moves away from its target costs a life, with the desktop\'s box', async ({ base, launch }) => {
    // Would catch the budget test not running after a release, or a missing or wrong message.
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      await newGame(page);
      let lost = false;
      for (let moves = 0; moves < 8 && !lost; moves++) {
        const before = await counter(page, 'ledlabel3');
        const [c, r] = await ballHollow(page, 1);
        // Either button moves the ball unless the board's edge or another ball stands in the way.
        for (const button of ['left', 'right']) {
          await clickHollow(page, c, r, button);
          await sleep(150);
          if (await counter(page, 'ledlabel3') < before || await page.$('dialog[open]')) break;
        }
        lost = !!(await page.$('dialog[open]'));
      }
      await answerBox(page, 'Diese Runde haben Sie leider verloren. Aber Sie haben noch 8 Versuche.', 'MessageBox-OK');
      await waitCounter(page, 'ledlabel2', 8);
      await waitCounter(page, 'ledlabel3', 8);
      assert.equal(await page.$eval('dialog[open]', () => true).catch(() => false), false);
    } finally {
      await browser.close();
    }
  }],

  ['Strg+Z takes the last move back for 5 points and only once; a disabled undo does nothing', async ({ base, launch, engineFacts }) => {
    // Would catch undo moving the wrong ball, charging wrongly, staying enabled, or the minus sign
    // missing; a key kept from the browser that is no shortcut of the menu, or a shortcut let
    // through to it; and a disabled item that closes its menu when chosen.
    const puzzle = engineFacts('puzzle', '1');
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      await newGame(page);
      await page.keyboard.down('Control'); await page.keyboard.press('z'); await page.keyboard.up('Control');
      await sleep(200);
      assert.equal(await counter(page, 'ledlabel1'), 0);
      const prevented = await page.evaluate(() => [['z', true], ['s', true], ['F3', false]].map(([key, ctrlKey]) => {
        const e = new KeyboardEvent('keydown', { key, ctrlKey, cancelable: true, bubbles: true });
        document.body.dispatchEvent(e);
        return e.defaultPrevented;
      }));
      assert.deepEqual(prevented, [true, false, false], 'Strg+Z, Strg+S, F3 kept from the browser');
      // The disabled item, clicked and chosen by Return, leaves its menu open.
      await page.click('#Optionen1 .title');
      await page.click('#mnbc');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
      assert.equal(await page.$eval('#menubar .item.active', e => e.id), 'mnbc');
      await page.keyboard.press('Enter');
      await sleep(200);
      assert.ok(await page.$('#Optionen1.open'), 'the menu closed');
      await page.keyboard.press('Escape');
      assert.equal(await counter(page, 'ledlabel1'), 0);
      const m = puzzle.moves[0];
      const before = await ballHollow(page, m.ball);
      await clickHollow(page, m.column, m.row, m.button);
      await waitCounter(page, `ledlabel${m.ball + 2}`, 7);
      assert.notDeepEqual(await ballHollow(page, m.ball), before);
      assert.equal(await page.$eval('#mnbc', e => e.getAttribute('aria-disabled')), 'false');
      await page.keyboard.down('Control'); await page.keyboard.press('z'); await page.keyboard.up('Control');
      await waitCounter(page, `ledlabel${m.ball + 2}`, 8);
      assert.deepEqual(await ballHollow(page, m.ball), before);
      assert.equal(await counter(page, 'ledlabel1'), 5);
      assert.equal(await page.$eval('#Label8', e => e.hidden), false, 'minus sign');
      assert.equal(await page.$eval('#mnbc', e => e.getAttribute('aria-disabled')), 'true');
      // Once only.
      await page.keyboard.down('Control'); await page.keyboard.press('z'); await page.keyboard.up('Control');
      await sleep(200);
      assert.equal(await counter(page, 'ledlabel1'), 5);
      // Through the menu an enabled item runs and closes its menu.
      await clickHollow(page, m.column, m.row, m.button);
      await waitCounter(page, `ledlabel${m.ball + 2}`, 7);
      await menu(page, 'Optionen1', 'mnbc');
      await waitCounter(page, `ledlabel${m.ball + 2}`, 8);
      assert.equal(await page.$('#menubar .menu.open'), null, 'the menu stayed open');
    } finally {
      await browser.close();
    }
  }],

  ['releases count as on the desktop: a left press held from the board, a right release over it', async ({ base, launch, engineFacts }) => {
    // Would catch a left press elsewhere moving a ball, a held left release lost off the board,
    // a right release outside moving, or a context menu over the game.
    // A seed whose solution starts with one move of each button, so that both ways are played.
    let seed = 1, puzzle;
    for (; seed < 200; seed++) {
      puzzle = engineFacts('puzzle', String(seed));
      if (puzzle.moves.length >= 2 && puzzle.moves[0].button !== puzzle.moves[1].button) break;
    }
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed });
      await newGame(page);
      const o = await formOrigin(page);
      const [first, second] = puzzle.moves;
      const at = await hollowPoint(page, first.column, first.row);
      const budget = `ledlabel${first.ball + 2}`;
      // Pressed on the bare window, released over the ball: nothing.
      await page.mouse.move(at.x, at.y);
      await page.mouse.move(o.x + 390, o.y + 300);
      await page.mouse.down({ button: 'left' });
      await page.mouse.move(at.x, at.y);
      await page.mouse.up({ button: 'left' });
      // Pressed beside the window, on the page, released over the ball: nothing either.
      await page.mouse.move(4, 4);
      await page.mouse.down({ button: 'left' });
      await page.mouse.move(at.x, at.y);
      await page.mouse.up({ button: 'left' });
      // Right pressed over the ball, released outside the board: nothing.
      await page.mouse.move(at.x, at.y);
      await page.mouse.down({ button: 'right' });
      await page.mouse.move(o.x + 500, o.y + 400);
      await page.mouse.up({ button: 'right' });
      await sleep(300);
      assert.equal(await counter(page, budget), 8);
      assert.equal(await statusPicture(page), null);

      for (const [move, left] of [[first, 8], [second, first.ball === second.ball ? 7 : 8]]) {
        const p = await hollowPoint(page, move.column, move.row);
        await page.mouse.move(p.x - 2, p.y);
        await page.mouse.move(p.x, p.y);
        if (move.button === 'right') {
          // Pressed outside the board, released over the ball: it moves.
          await page.mouse.move(o.x + 500, o.y + 400);
          await page.mouse.down({ button: 'right' });
          await page.mouse.move(p.x - 2, p.y);
          await page.mouse.move(p.x, p.y);
          await page.mouse.up({ button: 'right' });
        } else {
          // Pressed on the ball and released above the board, over the title: the board holds
          // the pointer, and above its top edge the hovered hollow stays, so the ball moves.
          await page.mouse.down({ button: 'left' });
          await page.mouse.move(p.x, o.y + 30);
          await page.mouse.up({ button: 'left' });
        }
        await waitCounter(page, `ledlabel${move.ball + 2}`, left - 1);
      }
      assert.equal(await page.evaluate(() => document.querySelectorAll('dialog[open]').length), 0);
    } finally {
      await browser.close();
    }
  }],
];
