// The page on a phone's screen: the whole game scaled down to fit, sharp, played by finger and by
// mouse at that scale, its menus and boxes reachable by touch.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startPage, closeInfo, newGame, clickHollow, waitCounter, statusPicture, sleep } from './game.mjs';
import { touchSession, touchSlide, slideEnd, axisAt } from './touch.mjs';

const phones = [
  { name: 'portrait 390x844 at ratio 3', width: 390, height: 844, deviceScaleFactor: 3 },
  { name: 'portrait 360x740 at ratio 2', width: 360, height: 740, deviceScaleFactor: 2 },
  { name: 'landscape 844x390 at ratio 3', width: 844, height: 390, deviceScaleFactor: 3 },
  { name: 'landscape 740x360 at ratio 2', width: 740, height: 360, deviceScaleFactor: 2 },
];
const viewport = p => ({ width: p.width, height: p.height, deviceScaleFactor: p.deviceScaleFactor, isMobile: true, hasTouch: true });

// Rectangles of what the selector finds that show, with the viewport's size and scroll room.
async function boxes(page, selector) {
  return page.evaluate(selector => ({
    view: [document.documentElement.clientWidth, window.innerHeight],
    scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
    rects: [...document.querySelectorAll(selector)].filter(e => e.getClientRects().length && getComputedStyle(e).visibility !== 'hidden')
      .map(e => { const r = e.getBoundingClientRect(); return { id: e.id || e.className || e.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom }; }),
  }), selector);
}

function assertInside(seen, what) {
  const [w, h] = seen.view;
  assert.ok(seen.rects.length > 0, `${what}: nothing found`);
  for (const r of seen.rects)
    assert.ok(r.left >= -0.5 && r.top >= -0.5 && r.right <= w + 0.5 && r.bottom <= h + 0.5,
      `${what}: ${r.id} at ${r.left},${r.top}-${r.right},${r.bottom} outside ${w}x${h}`);
}

async function tap(cdp, page, selector) {
  const r = await page.$eval(selector, e => { const b = e.getBoundingClientRect(); return { x: b.left + b.width / 2, y: b.top + b.height / 2 }; });
  await touchSlide(cdp, r);
}

export const tests = [
  ['on phone screens the whole game, its open menu and its boxes lie inside the screen, unscrolled sideways', async ({ base, launch }) => {
    // Would catch a page wider than a phone, a window scaled out of proportion, a menu or box cut
    // off, or a menu that a tap does not open or run.
    const browser = await launch();
    try {
      for (const phone of phones) {
        const page = await startPage(browser, base, { viewport: viewport(phone), keepInfo: true });
        await page.waitForSelector('#TForm2[open]');
        assertInside(await boxes(page, '#TForm2, #TForm2 *'), `${phone.name}, program info`);
        await closeInfo(page);
        const seen = await boxes(page, '#game, #menubar .title, #Form1, #Form1 > *:not([hidden])');
        assertInside(seen, phone.name);
        assert.ok(seen.scroll[0] <= seen.view[0], `${phone.name}: ${seen.scroll[0]} wide in ${seen.view[0]}`);
        const form = await page.$eval('#Form1', e => { const r = e.getBoundingClientRect(); return { w: r.width, h: r.height }; });
        assert.ok(form.w < 625, `${phone.name}: scaled down`);
        assert.ok(Math.abs(form.w / form.h - 625 / 447) < 0.01, `${phone.name}: proportions ${form.w}x${form.h}`);
        // A tap opens a menu, a tap on an item runs it.
        const cdp = await touchSession(page);
        await tap(cdp, page, '#Spiel1 .title');
        await page.waitForSelector('#Spiel1.open');
        assertInside(await boxes(page, '#Spiel1 .item'), `${phone.name}, Spiel menu`);
        await tap(cdp, page, '#Highscoreanzeigen1');
        await page.waitForSelector('#TForm5[open]');
        assertInside(await boxes(page, '#TForm5, #TForm5 *'), `${phone.name}, highscore`);
        await tap(cdp, page, '#TForm5-SpeedButton1');
        await page.waitForFunction(() => !document.querySelector('#TForm5'));
        // Another menu opens with one tap while the first is open.
        await tap(cdp, page, '#Optionen1 .title');
        await tap(cdp, page, '#Hilfe1 .title');
        await page.waitForSelector('#Hilfe1.open');
        assert.equal(await page.$('#Optionen1.open'), null);
        assert.deepEqual(page.errors, []);
        await page.close();
      }
    } finally {
      await browser.close();
    }
  }],

  ['a desktop-sized window keeps the game at its own size', async ({ base, launch }) => {
    // Would catch the fitting scaling the game where it fits, or scaling it up.
    const browser = await launch();
    try {
      for (const size of [{ width: 800, height: 600 }, { width: 1600, height: 1000 }]) {
        const page = await startPage(browser, base, { viewport: size });
        assert.deepEqual(await page.$eval('#Form1', e => { const r = e.getBoundingClientRect(); return [r.width, r.height]; }), [625, 447]);
        await page.close();
      }
    } finally {
      await browser.close();
    }
  }],

  ['at 390x844 and ratio 3 the board shows the finer picture set, not the coarse one enlarged', async ({ base, launch, repo, site }) => {
    // Would catch the page picking the 1x pictures on a phone, or a scale that blurs them.
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { viewport: viewport(phones[0]) });
      assert.match(await page.$eval('#Image1', e => e.currentSrc), /board@2x\.png$/);
      const clip = await page.$eval('#Image1', e => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, width: r.width, height: r.height }; });
      const shown = await page.screenshot({ clip, encoding: 'base64' });
      const fine = fs.readFileSync(path.join(repo, 'assets', 'pictures', 'board@2x.png')).toString('base64');
      const coarse = fs.readFileSync(path.join(site, 'pictures', 'board.png')).toString('base64');
      // How far the screenshot lies from each picture brought to its size: nearer the fine one.
      const [toFine, toCoarse] = await page.evaluate(async (shown, fine, coarse) => {
        const load = async data => { const i = new Image(); i.src = 'data:image/png;base64,' + data; await i.decode(); return i; };
        const s = await load(shown);
        const pixels = (img, smooth) => {
          const c = document.createElement('canvas');
          c.width = s.naturalWidth; c.height = s.naturalHeight;
          const g = c.getContext('2d');
          g.imageSmoothingEnabled = smooth;
          g.imageSmoothingQuality = 'high';
          g.drawImage(img, 0, 0, c.width, c.height);
          return g.getImageData(0, 0, c.width, c.height).data;
        };
        const a = pixels(s, false);
        const distance = b => { let d = 0; for (let i = 0; i < a.length; i += 4) d += Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]); return d / (a.length / 4); };
        return [distance(pixels(await load(fine), true)), distance(pixels(await load(coarse), true))];
      }, shown, fine, coarse);
      assert.ok(toFine < toCoarse * 0.8, `screenshot ${toFine} from the fine set, ${toCoarse} from the coarse one`);
    } finally {
      await browser.close();
    }
  }],

  ['at phone scale mouse releases and slides hit the hollows they point at, through a whole puzzle', async ({ base, launch, engineFacts }) => {
    // Would catch pointer or finger positions not mapped back to the window's own pixels.
    const puzzle = engineFacts('puzzle', '1');
    const axes = engineFacts('axes');
    const browser = await launch();
    try {
      for (const phone of [phones[1], phones[2]]) {
        const page = await startPage(browser, base, { seed: 1, viewport: viewport(phone) });
        await newGame(page);
        const cdp = await touchSession(page);
        const used = [0, 0, 0, 0, 0, 0];
        for (const [i, move] of puzzle.moves.entries()) {
          if (i % 2) {
            await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: false });
            await clickHollow(page, move.column, move.row, move.button);
            await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
          } else {
            const { from, to } = await slideEnd(page, move.column, move.row, axisAt(axes, move.column, move.row), move.button);
            await touchSlide(cdp, from, [to]);
          }
          used[move.ball]++;
          if (used[move.ball] < 8) await waitCounter(page, `ledlabel${move.ball + 2}`, 8 - used[move.ball]);
          assert.notEqual(await statusPicture(page), 'igf', `${phone.name}: move ${i} refused`);
        }
        await page.waitForFunction(() => document.getElementById('Image2').getAttribute('data-picture') === 'iggut');
        await waitCounter(page, 'ledlabel1', puzzle.points, 15000);
        await page.close();
      }
    } finally {
      await browser.close();
    }
  }],
];
