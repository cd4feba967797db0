// The page at home on every screen: the game in the middle, nothing cut off and no scroll bar at
// any window size, a change of the pixel ratio redrawn without a reload, fingertip-sized menus
// and buttons on phones.
import assert from 'node:assert/strict';
import { startPage, closeInfo, newGame, menu, picturesLoaded, sleep } from './game.mjs';
import { touchSession } from './touch.mjs';

const centre = r => [r.left + r.width / 2, r.top + r.height / 2];
const rect = (page, selector) => page.$eval(selector, e => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; });
const frames = page => page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));

// The window's size, what the page would scroll, and the rectangles of what must show whole.
async function fitting(page) {
  return page.evaluate(() => {
    const s = document.scrollingElement;
    const rects = ['#game', '#menubar', '#Form1', '#Image1', '#bb5', '#ledlabel7', '#Panel2', '#Panel9']
      .map(sel => { const r = document.querySelector(sel).getBoundingClientRect(); return { sel, left: r.left, top: r.top, right: r.right, bottom: r.bottom }; });
    return { view: [document.documentElement.clientWidth, document.documentElement.clientHeight],
      scroll: [s.scrollWidth, s.scrollHeight], rects };
  });
}

function assertWhole(seen, what) {
  const [w, h] = seen.view;
  assert.ok(seen.scroll[0] <= w && seen.scroll[1] <= h, `${what}: scrolls, ${seen.scroll} in ${seen.view}`);
  for (const r of seen.rects)
    assert.ok(r.left >= -0.01 && r.top >= -0.01 && r.right <= w + 0.01 && r.bottom <= h + 0.01,
      `${what}: ${r.sel} at ${r.left},${r.top}-${r.right},${r.bottom} outside ${w}x${h}`);
}

// The client area's pixels as the screen shows them, its texts left out: the browser draws them
// itself, with antialiasing that may differ by a shade from one layout to the next.
async function formShot(page) {
  await picturesLoaded(page);
  await page.addStyleTag({ content: '#Form1 .label { visibility: hidden !important; }' });
  await frames(page);
  const r = await rect(page, '#Form1');
  return page.screenshot({ clip: { x: r.left, y: r.top, width: r.width, height: r.height }, encoding: 'base64' });
}

export const tests = [
  ['no scroll bar and nothing cut off at any window size, the game and its boxes in the middle', async ({ base, launch }) => {
    // Would catch the 16-pixel margin kept at scale 1 (the right ball and the frame cut off from
    // 625 to 656 wide or 467 to 498 tall), a page that scrolls on a phone held sideways, a game
    // stuck in the top left corner, or a box that is not centred on the game.
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { keepInfo: true });
      const sizes = [[844, 390], [640, 480], [625, 600], [626, 600], [640, 600], [656, 600], [657, 600],
        [800, 467], [800, 470], [800, 480], [800, 498], [800, 499], [625, 467], [1280, 900], [500, 700], [390, 844]];
      for (const [width, height] of sizes) {
        await page.setViewport({ width, height });
        await frames(page);
        const what = `${width}x${height}`;
        assertWhole(await fitting(page), what);
        const game = await rect(page, '#game');
        const [gx, gy] = centre(game);
        // In the middle of the window, within a pixel.
        assert.ok(Math.abs(gx - width / 2) <= 1 && Math.abs(gy - height / 2) <= 1, `${what}: game centred at ${gx},${gy}`);
        // At its own size wherever it fits.
        const form = await rect(page, '#Form1');
        if (width >= 625 && height >= 467) assert.deepEqual([form.width, form.height], [625, 447], `${what}: own size`);
        else assert.ok(Math.abs(form.width / form.height - 625 / 447) < 0.01, `${what}: proportions`);
        // The program-info box in the middle of the game, inside the window.
        const box = await rect(page, '#TForm2');
        const [bx, by] = centre(box);
        assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width + 0.5 && box.bottom <= height + 0.5, `${what}: box inside`);
        if (box.width < width && box.height < height)
          assert.ok(Math.abs(bx - gx) <= 1 && Math.abs(by - gy) <= 1, `${what}: box at ${bx},${by}, game at ${gx},${gy}`);
      }
      // A message box too, in a window with room around the game.
      await page.setViewport({ width: 1280, height: 900 });
      await closeInfo(page);
      await menu(page, 'Spiel1', 'Beenden1');
      await page.waitForSelector('dialog[open] #MessageBox-Nein');
      const [bx, by] = centre(await rect(page, 'dialog[open]'));
      const [gx, gy] = centre(await rect(page, '#game'));
      assert.ok(Math.abs(bx - gx) <= 1 && Math.abs(by - gy) <= 1, `message box at ${bx},${by}, game at ${gx},${gy}`);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['the board painted before the game\'s code has run stands where the game then keeps it', async ({ base, launch }) => {
    // Would catch the early page at another place than the game's, so that the window jumps when
    // the game takes it over.
    const browser = await launch();
    try {
      for (const viewport of [{ width: 1280, height: 900 }, { width: 640, height: 480 }, { width: 1024, height: 700, isMobile: true, hasTouch: true }]) {
        const page = await browser.newPage();
        await page.setViewport(viewport);
        // The game's code held back until the early page is measured.
        let letGo;
        const held = new Promise(resolve => { letGo = resolve; });
        await page.setRequestInterception(true);
        page.on('request', r => (/kugelwirr\.js$/.test(new URL(r.url()).pathname) ? held.then(() => r.continue()) : r.continue()));
        await page.goto(base + '/', { waitUntil: 'domcontentloaded' });
        await picturesLoaded(page);
        const place = () => page.evaluate(() => { const r = document.getElementById('Form1').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
        const early = await place();
        assert.equal(await page.evaluate(() => document.body.classList.contains('ready')), false);
        letGo();
        await page.waitForSelector('#TForm2[open]');
        assert.deepEqual(await place(), early, `${viewport.width}x${viewport.height}`);
        await page.close();
      }
    } finally {
      await browser.close();
    }
  }],

  ['a change of the pixel ratio redraws every canvas and picks the picture set, as a fresh load at that ratio shows it', async ({ base, launch }) => {
    // Would catch digit displays, frames and pictures left at the old ratio, blurred or
    // stair-stepped, until a reload.
    const browser = await launch();
    try {
      // With the keyboard's frame shown, which is a canvas too.
      const framedGame = async p => { await newGame(p); await p.keyboard.press('ArrowUp'); await p.waitForFunction(() => document.getElementById('Label5').getAttribute('aria-activedescendant')); };
      const page = await startPage(browser, base, { seed: 3 });
      await framedGame(page);
      await page.evaluate(() => { window.notReloaded = true; });
      // As browser zoom changes them: the pixel ratio and the window's size in CSS pixels.
      for (const [width, height, ratio] of [[700, 560, 2], [640, 512, 1.25], [600, 480, 1.5], [800, 600, 1]]) {
        await page.setViewport({ width, height, deviceScaleFactor: ratio });
        await page.waitForFunction(r => window.devicePixelRatio === r, {}, ratio);
        await page.waitForFunction(r => [...document.querySelectorAll('#Form1 canvas')].every(c =>
          c.hidden || c.classList.contains('finger') || c.width === Math.round(parseFloat(c.style.width) * r)), { timeout: 5000 }, ratio)
          .catch(() => {});
        await frames(page);
        // The displays and frames at the ratio; the finger's and the keyboard's canvases follow the
        // game's scale too, and are compared with the fresh page's below.
        const canvases = await page.$$eval('#Form1 canvas:not([hidden]):not(.finger)', (all, r) => all.map(c => [c.id || c.parentElement.id, c.width, Math.round(parseFloat(c.style.width) * r)]), ratio);
        for (const [id, pixels, wanted] of canvases) assert.equal(pixels, wanted, `ratio ${ratio}: canvas of ${id}`);
        const fine = ratio > 1;
        await page.waitForFunction(fine => /board@2x\.png$/.test(document.getElementById('Image1').currentSrc) === fine, { timeout: 5000 }, fine).catch(() => {});
        assert.match(await page.$eval('#Image1', e => e.currentSrc), fine ? /board@2x\.png$/ : /board\.png$/, `ratio ${ratio}: board`);
        // The same canvases and pictures as a page loaded at this ratio in the same state, and at
        // a whole ratio the same pixels on the screen (at 1.25 the compositor's placing of a
        // canvas at a fraction of a pixel may differ by a shade).
        const drawn = p => p.evaluate(() => ({
          canvases: [...document.querySelectorAll('#Form1 canvas')].map(c => [c.width, c.height, c.hidden ? '' : c.toDataURL()]),
          pictures: [...document.querySelectorAll('#Form1 img')].map(i => [i.id, i.currentSrc]),
        }));
        const fresh = await browser.newPage();
        await fresh.setViewport({ width, height, deviceScaleFactor: ratio });
        await fresh.goto(base + '/?seed=3');
        await fresh.waitForSelector('#TForm2[open]');
        await closeInfo(fresh);
        await framedGame(fresh);
        const expected = await formShot(fresh);
        const expectedDrawn = await drawn(fresh);
        await fresh.close();
        await page.bringToFront();
        const got = await formShot(page);
        await page.$$eval('style', all => all.forEach(s => { if (s.textContent.includes('.label')) s.remove(); }));
        assert.equal(await page.evaluate(() => window.notReloaded), true, 'not reloaded');
        const gotDrawn = await drawn(page);
        assert.deepEqual(gotDrawn.pictures, expectedDrawn.pictures, `ratio ${ratio}: picture sets`);
        const differing = gotDrawn.canvases.map((c, i) => [i, c[0], c[1], expectedDrawn.canvases[i][0], expectedDrawn.canvases[i][1], c[2] === expectedDrawn.canvases[i][2]]).filter(c => !c[5]);
        assert.deepEqual(differing, [], `ratio ${ratio}: canvases differ from a fresh load`);
        if (Number.isInteger(ratio)) assert.ok(got === expected, `ratio ${ratio}: the window differs from a fresh load at that ratio`);
      }
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['on phones menu titles, items and every box\'s buttons are at least 44 pixels high', async ({ base, launch }) => {
    // Would catch rows and buttons too small for a fingertip (12 to 20 pixels at 390x844).
    const browser = await launch();
    try {
      for (const [width, height] of [[390, 844], [844, 390], [360, 740]]) {
        const what = `${width}x${height}`;
        const page = await startPage(browser, base, { seed: 1, keepInfo: true, viewport: { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
        await touchSession(page);
        const high = async (selector, label) => {
          const heights = await page.$$eval(selector, all => all.filter(e => e.getClientRects().length).map(e => [e.id || e.textContent, e.getBoundingClientRect().height]));
          assert.ok(heights.length > 0, `${what}: ${label} found`);
          for (const [id, h] of heights) assert.ok(h >= 44 - 0.01, `${what}: ${label} ${id} only ${h} high`);
        };
        await high('#TForm2-SpeedButton1', 'info box button');
        assertWhole(await fitting(page), what);
        const box = await rect(page, '#TForm2'), button = await rect(page, '#TForm2-SpeedButton1');
        assert.ok(button.bottom <= box.bottom && button.top >= box.top, `${what}: the info box button inside its box`);
        await page.click('#TForm2-SpeedButton1');
        await page.waitForFunction(() => !document.querySelector('#TForm2'));
        await frames(page);
        assertWhole(await fitting(page), `${what} after the info box`);
        await high('#menubar .title', 'menu title');
        for (const m of ['Spiel1', 'Optionen1', 'Hilfe1']) {
          await page.click(`#${m} .title`);
          await page.waitForSelector(`#${m}.open`);
          await high(`#${m} .item`, 'menu item');
          await page.click(`#${m} .title`);
        }
        await menu(page, 'Spiel1', 'Highscoreanzeigen1');
        await page.waitForSelector('#TForm5[open]');
        await high('#TForm5-SpeedButton1', 'highscore button');
        await page.click('#TForm5-SpeedButton1');
        await page.waitForFunction(() => !document.querySelector('#TForm5'));
        await menu(page, 'Spiel1', 'Beenden1');
        await page.waitForSelector('dialog[open] #MessageBox-Nein');
        await high('dialog[open] button', 'box button');
        await page.click('#MessageBox-Nein');
        await page.waitForFunction(() => !document.querySelector('dialog[open]'));
        assert.deepEqual(page.errors, []);
        await page.close();
      }
    } finally {
      await browser.close();
    }
  }],

  ['the help page is laid out for a phone\'s width', async ({ base, launch }) => {
    // Would catch a help page without a viewport, laid out 980 pixels wide on a phone.
    const browser = await launch();
    try {
      for (const file of ['kgwr13.html', 'kgwr13_en.html']) {
        const page = await browser.newPage();
        await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
        await page.goto(`${base}/${file}`);
        const [layout, scroll] = await page.evaluate(() => [window.innerWidth, document.scrollingElement.scrollWidth]);
        assert.equal(layout, 390, `${file}: laid out ${layout} wide`);
        assert.ok(scroll <= 390, `${file}: ${scroll} wide content`);
        await page.close();
      }
    } finally {
      await browser.close();
    }
  }],
];
