// Touch play through the DevTools protocol's touch events: slides along a hollow's axis are the
// buttons' releases, a resting finger shows the axis under it and nowhere else.
import assert from 'node:assert/strict';
import { startPage, newGame, hollowPoint, formOrigin, counter, waitCounter, ballHollow, statusPicture, sleep } from './game.mjs';

// The left button's way along each axis on screen (y downwards); the right button's is opposite.
const leftWay = { vertical: [0, -1], horizontal: [-1, 0], rising: [-Math.SQRT1_2, Math.SQRT1_2], falling: [-Math.SQRT1_2, -Math.SQRT1_2] };

export async function touchSession(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  // A touch screen gives the menu bar a fingertip's height: the page lays itself out anew at its
  // next frame.
  await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
  return cdp;
}

// Puts a finger down at p, slides it through `points` and lifts it at the last one.
export async function touchSlide(cdp, p, points = [], { lift = true } = {}) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y }] });
  for (const q of points) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: q.x, y: q.y }] });
  if (lift) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The slide's end for `button` over hollow (column, row) with `axis`: `pitches` hollows' pitch
// away along the axis (in the page's scale), turned by `turn` degrees off it.
export async function slideEnd(page, column, row, axis, button, pitches = 0.5, turn = 0) {
  const p = await hollowPoint(page, column, row);
  const { scale } = await formOrigin(page);
  const [lx, ly] = leftWay[axis];
  const sense = button === 'left' ? 1 : -1;
  const a = turn * Math.PI / 180;
  const dx = sense * (lx * Math.cos(a) - ly * Math.sin(a)), dy = sense * (lx * Math.sin(a) + ly * Math.cos(a));
  const length = 72 * pitches * scale;
  return { from: p, to: { x: p.x + dx * length, y: p.y + dy * length } };
}

export function axisAt(axes, column, row) {
  return axes.find(a => a.column === column && a.row === row).axis;
}

// Everything on the page a script or a screen reader could read, for the axis names to be absent.
async function pageText(page) {
  return page.evaluate(() => document.documentElement.outerHTML + getComputedStyle(document.getElementById('Form1')).cursor);
}
const axisWords = /resize|vertical|horizontal|diagonal|rising|falling|axis|senkrecht|waagerecht/i;

// The seed's puzzle and a seed whose solution plays both buttons.
function puzzleWithBothSenses(engineFacts) {
  for (let seed = 1; seed < 200; seed++) {
    const puzzle = engineFacts('puzzle', String(seed));
    if (puzzle.solvable && puzzle.moves.some(m => m.button === 'left') && puzzle.moves.some(m => m.button === 'right'))
      return { seed, puzzle };
  }
  throw new Error('no seed plays both buttons');
}

export async function solveBySlides(page, cdp, puzzle, axes) {
  const used = [0, 0, 0, 0, 0, 0];
  for (const move of puzzle.moves) {
    const { from, to } = await slideEnd(page, move.column, move.row, axisAt(axes, move.column, move.row), move.button);
    await touchSlide(cdp, from, [to]);
    used[move.ball]++;
    if (used[move.ball] < 8) await waitCounter(page, `ledlabel${move.ball + 2}`, 8 - used[move.ball]);
  }
}

// A screenshot of the board, as PNG data.
async function shot(page) {
  const clip = await page.$eval('#Label5', e => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, width: r.width, height: r.height }; });
  return page.screenshot({ clip, encoding: 'base64' });
}

// Board pixels (in the board's own pixels) where two screenshots differ, compared in the page.
async function changedPixels(page, a, b, ratio) {
  return page.evaluate(async (a, b, ratio) => {
    const pixels = async data => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.naturalWidth; c.height = img.naturalHeight;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height);
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    const out = [];
    for (let i = 0; i < p.data.length; i += 4) {
      if (Math.abs(p.data[i] - q.data[i]) + Math.abs(p.data[i + 1] - q.data[i + 1]) + Math.abs(p.data[i + 2] - q.data[i + 2]) > 24) {
        const n = i / 4;
        out.push({ x: (n % p.width) / ratio, y: Math.floor(n / p.width) / ratio });
      }
    }
    return out;
  }, a, b, ratio);
}

export const tests = [
  ['a puzzle solved by slides of both senses scores the solver\'s points, with no axis in the page', async ({ base, launch, engineFacts }) => {
    // Would catch a slide read the wrong way, a touch that does not reach the engine's release,
    // or the axis leaking into the page's markup or pointer style.
    const { seed, puzzle } = puzzleWithBothSenses(engineFacts);
    const axes = engineFacts('axes');
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed });
      await newGame(page);
      const cdp = await touchSession(page);
      // While a finger rests on every hollow in turn, nothing in the page names its axis.
      for (const [c, r] of [[0, 0], [1, 3], [4, 4], [2, 2]]) {
        await touchSlide(cdp, await hollowPoint(page, c, r), [], { lift: false });
        await sleep(50);
        assert.doesNotMatch(await pageText(page), axisWords, `finger on ${c},${r}`);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      }
      await solveBySlides(page, cdp, puzzle, axes);
      await page.waitForFunction(() => document.getElementById('Image2').getAttribute('data-picture') === 'iggut');
      await waitCounter(page, 'ledlabel1', puzzle.points, 15000);
      assert.doesNotMatch(await pageText(page), axisWords);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['a tap, a short slide and a slide across the axis move nothing; a refused slide shows the cross', async ({ base, launch, engineFacts }) => {
    // Would catch a look moving a ball, the angle or distance rule missing, or a slide towards a
    // blocked end not refused as a release there is.
    const puzzle = engineFacts('puzzle', '1');
    const axes = engineFacts('axes');
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      await newGame(page);
      const cdp = await touchSession(page);
      const m = puzzle.moves[0];
      const axis = axisAt(axes, m.column, m.row);
      const budget = `ledlabel${m.ball + 2}`;
      const before = await ballHollow(page, m.ball);
      const cases = [
        ['a tap', 0, 0],
        ['a slide shorter than a third of the pitch', 0.28, 0],
        ['a slide 35 degrees off the axis', 0.6, 35],
        ['a slide across the axis', 0.6, 90],
        ['a slide 35 degrees off the other way', 0.6, -35],
      ];
      for (const [name, pitches, turn] of cases) {
        const { from, to } = await slideEnd(page, m.column, m.row, axis, m.button, pitches, turn);
        await touchSlide(cdp, from, pitches ? [to] : []);
        await sleep(200);
        assert.equal(await counter(page, budget), 8, name);
        assert.deepEqual(await ballHollow(page, m.ball), before, name);
        assert.equal(await statusPicture(page), null, name);
      }
      // The same slide along the axis moves it: the cases above were refused for their own reason.
      const { from, to } = await slideEnd(page, m.column, m.row, axis, m.button, 0.6, 20);
      await touchSlide(cdp, from, [to]);
      await waitCounter(page, budget, 7);
      assert.notDeepEqual(await ballHollow(page, m.ball), before);
      // The other way back onto the hollow it came from, then the same way once more towards
      // wherever it stands now: a slide towards the board's edge or a ball is refused like a release.
      const [c, r] = await ballHollow(page, m.ball);
      const other = m.button === 'left' ? 'right' : 'left';
      let refused = false;
      for (const button of [m.button, other]) {
        for (let step = 0; step < 5 && !refused; step++) {
          const [bc, br] = await ballHollow(page, m.ball);
          const left = await counter(page, budget);
          const slide = await slideEnd(page, bc, br, axisAt(axes, bc, br), button, 0.6);
          await touchSlide(cdp, slide.from, [slide.to]);
          await sleep(200);
          if (await statusPicture(page) === 'igf') {
            refused = true;
            assert.equal(await counter(page, budget), left, 'a refused slide costs nothing');
          }
        }
      }
      assert.ok(refused, `ball ${m.ball} from ${c},${r} never reached an edge or a ball`);
    } finally {
      await browser.close();
    }
  }],

  ['a resting finger draws the axis over its hollow only, and lifting wipes it', async ({ base, launch, engineFacts }) => {
    // Would catch the arrow drawn elsewhere, along the wrong axis, left behind after the lift, or
    // a look that changes anything else in the window.
    const axes = engineFacts('axes');
    const browser = await launch({ ratio: 2 });
    try {
      const page = await startPage(browser, base, { seed: 1 });
      await newGame(page);
      const cdp = await touchSession(page);
      for (const [c, r] of [[1, 1], [3, 0], [0, 4], [4, 2]]) {
        const axis = axisAt(axes, c, r);
        const before = await shot(page);
        await touchSlide(cdp, await hollowPoint(page, c, r), [], { lift: false });
        await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
        const resting = await shot(page);
        const changed = await changedPixels(page, before, resting, 2);
        // A bowl's centre on the board: a ball's picture corner plus 24.
        const cx = c * 72 + 22 + 24, cy = r * 72 + 21 + 24;
        assert.ok(changed.length > 200, `arrow drawn on ${c},${r}`);
        for (const p of changed)
          assert.ok(Math.abs(p.x - cx) <= 36 && Math.abs(p.y - cy) <= 36, `${c},${r}: pixel ${p.x},${p.y} changed outside the hollow`);
        // Its tips lie along the axis, not across it.
        const [lx, ly] = leftWay[axis];
        const near = (x, y) => changed.some(p => Math.abs(p.x - x) <= 2 && Math.abs(p.y - y) <= 2);
        for (const sense of [1, -1]) {
          assert.ok(near(cx + sense * lx * 24, cy + sense * ly * 24), `${c},${r}: ${axis} arrow along its axis`);
          assert.ok(!near(cx - sense * ly * 24, cy + sense * lx * 24), `${c},${r}: ${axis} arrow not across it`);
        }
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
        assert.deepEqual(await changedPixels(page, before, await shot(page), 2), [], `${c},${r}: nothing left after the lift`);
      }
      // A touch the browser takes back (a system gesture) wipes the arrow too and moves nothing.
      const before = await shot(page);
      const p = await hollowPoint(page, 0, 0);
      await touchSlide(cdp, p, [{ x: p.x, y: p.y + 40 }], { lift: false });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
      await sleep(200);
      await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
      assert.deepEqual(await changedPixels(page, before, await shot(page), 2), [], 'nothing left after a cancel');
    } finally {
      await browser.close();
    }
  }],

  ['the mouse plays on after touch play, with its pointer shapes', async ({ base, launch, engineFacts }) => {
    // Would catch touch play leaving the pointer's hint switched off for the mouse.
    const puzzle = engineFacts('puzzle', '1');
    const axes = engineFacts('axes');
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      await newGame(page);
      const cdp = await touchSession(page);
      await touchSlide(cdp, await hollowPoint(page, 2, 2));
      await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: false });
      const m = puzzle.moves[0];
      const p = await hollowPoint(page, m.column, m.row);
      await page.mouse.move(p.x - 3, p.y - 3);
      await page.mouse.move(p.x, p.y);
      const names = { vertical: 'ns-resize', horizontal: 'ew-resize', rising: 'nesw-resize', falling: 'nwse-resize' };
      await page.waitForFunction(c => getComputedStyle(document.getElementById('Form1')).cursor === c, { timeout: 3000 },
        names[axisAt(axes, m.column, m.row)]);
      await page.mouse.down({ button: m.button });
      await page.mouse.up({ button: m.button });
      await waitCounter(page, `ledlabel${m.ball + 2}`, 7);
    } finally {
      await browser.close();
    }
  }],
];
