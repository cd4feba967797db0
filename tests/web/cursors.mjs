// The pointer over every hollow shows that hollow's axis and nothing else gives it away.
import assert from 'node:assert/strict';
import { startPage, newGame, hollowPoint, formOrigin } from './game.mjs';

const cursorFor = { vertical: 'ns-resize', horizontal: 'ew-resize', rising: 'nesw-resize', falling: 'nwse-resize' };

async function cursorAt(page, x, y) {
  return page.evaluate((x, y) => getComputedStyle(document.elementFromPoint(x, y)).cursor, x, y);
}

export const tests = [
  ['the cursor over each hollow is its axis from the engine; off the board it follows the desktop routing', async ({ base, launch, engineFacts }) => {
    // Would catch a wrong axis table, a hollow whose band is off by one, or a cursor that stays
    // an arrow where the desktop keeps the board's shape (digit displays, sample balls).
    const axes = engineFacts('axes');
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 3 });
      await newGame(page);
      for (const { column, row, axis } of axes) {
        const p = await hollowPoint(page, column, row);
        await page.mouse.move(p.x, p.y);
        await page.waitForFunction((x, y, want) => getComputedStyle(document.elementFromPoint(x, y)).cursor === want,
          { timeout: 3000 }, p.x, p.y, cursorFor[axis]).catch(() => {});
        assert.equal(await cursorAt(page, p.x, p.y), cursorFor[axis], `hollow ${column},${row}`);
      }
      const o = await formOrigin(page);
      // From the board onto a digit display and a sample ball: the board's shape stays.
      const last = await cursorAt(page, (await hollowPoint(page, 4, 4)).x, (await hollowPoint(page, 4, 4)).y);
      for (const [x, y] of [[o.x + 400, o.y + 95], [o.x + 400, o.y + 50], [o.x + 490, o.y + 12]]) {
        await page.mouse.move(x, y);
        await new Promise(r => setTimeout(r, 100));
        assert.equal(await cursorAt(page, x, y), last, `at ${x - o.x},${y - o.y}`);
      }
      // Onto the bare window or a legend picture: the default arrow.
      for (const [x, y] of [[o.x + 390, o.y + 300], [o.x + 500, o.y + 400]]) {
        await page.mouse.move(x, y);
        await page.waitForFunction((x, y) => getComputedStyle(document.elementFromPoint(x, y)).cursor === 'auto',
          { timeout: 3000 }, x, y).catch(() => {});
        assert.equal(await cursorAt(page, x, y), 'auto', `at ${x - o.x},${y - o.y}`);
      }
      // Nothing in the page names an axis.
      // Nothing in the page names an axis but the one cursor of the window.
      const html = (await page.content()).replace(/cursor: [a-z-]+;?/, '');
      for (const word of ['resize', 'vertical', 'horizontal', 'diagonal', 'axis'])
        assert.ok(!html.includes(word), `"${word}" in the page`);
    } finally {
      await browser.close();
    }
  }],
];
