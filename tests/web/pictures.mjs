// The pictures on the page against the desktop's own bitmaps at a ratio of 1, and the finer set at 2.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { startPage, newGame, formOrigin, clickHollow, waitCounter, picturesLoaded, menu } from './game.mjs';

// Decodes image files (BMP, PNG) in the browser itself: RGBA rows as plain arrays.
async function decode(helper, bytes, type) {
  return helper.evaluate(async (b64, type) => {
    const bin = atob(b64);
    const data = new Uint8Array(bin.length);
    for (let i = 0; i < bin.length; i++) data[i] = bin.charCodeAt(i);
    const bitmap = await createImageBitmap(new Blob([data], { type }), { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d', { colorSpace: 'srgb' });
    context.drawImage(bitmap, 0, 0);
    return { width: bitmap.width, height: bitmap.height, pixels: Array.from(context.getImageData(0, 0, bitmap.width, bitmap.height).data) };
  }, Buffer.from(bytes).toString('base64'), type);
}

async function shot(page, helper, x, y, width, height) {
  const png = await page.screenshot({ clip: { x, y, width, height }, captureBeyondViewport: false });
  return decode(helper, png, 'image/png');
}

const pixel = (image, x, y) => image.pixels.slice((y * image.width + x) * 4, (y * image.width + x) * 4 + 3).join(',');

// Compares the shown pixels with the bitmap's over w × h, leaving out the bitmap's key colour
// when the picture is transparent and any pixel a `skip` rectangle covers.
function compare(name, shown, bitmap, w, h, transparent, skip = []) {
  const key = pixel(bitmap, 0, bitmap.height - 1);
  let compared = 0;
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++) {
      if (skip.some(r => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height)) continue;
      const want = pixel(bitmap, x, y);
      if (transparent && want === key) continue;
      assert.equal(pixel(shown, x, y), want, `${name} at ${x},${y}`);
      compared++;
    }
  assert.ok(compared > w * h / 10, `${name}: too few pixels compared (${compared})`);
}

export const tests = [
  ['at a ratio of 1 every picture shows the desktop bitmap pixel for pixel', async ({ base, launch, engineFacts, repo }) => {
    // Would catch a converted picture that differs from its bitmap, a wrong transparent key, a
    // scaled or shifted picture, or a digit cell taken from the wrong place.
    const table = engineFacts('controls');
    const byName = Object.fromEntries(table.map(c => [c.name, c]));
    const bitmapFile = name => fs.readFileSync(path.join(repo, 'assets', 'pictures', name));
    const browser = await launch({ ratio: 1 });
    try {
      const helper = await browser.newPage();
      const page = await startPage(browser, base, { seed: 1 });
      await page.mouse.move(0, 0);
      const o = await formOrigin(page);
      const abs = c => { const p = c.parent ? byName[c.parent] : { x: 0, y: 0 }; return { x: p.x + c.x, y: p.y + c.y }; };
      const label1 = byName.Label1;
      for (const c of table) {
        if (c.kind !== 'picture' || !c.visible || !c.picture || c.stretch) continue;
        const bitmap = await decode(helper, bitmapFile(c.picture), 'image/bmp');
        const a = abs(c);
        const w = Math.min(c.width, bitmap.width), h = Math.min(c.height, bitmap.height);
        const shown = await shot(page, helper, o.x + a.x, o.y + a.y, w, h);
        // The credit line is written over the logo's black band.
        const skip = c.name === 'Image8' ? [{ x: label1.x - a.x, y: label1.y - a.y, width: label1.width, height: label1.height }] : [];
        compare(c.name, shown, bitmap, w, h, c.transparent, skip);
      }

      // A stretched picture takes, for each pixel, the bitmap's pixel under its centre, as the desktop stretches.
      for (const c of table.filter(c => c.kind === 'picture' && c.visible && c.picture && c.stretch)) {
        const bitmap = await decode(helper, bitmapFile(c.picture), 'image/bmp');
        const expected = { width: c.width, height: c.height, pixels: [] };
        for (let y = 0; y < c.height; y++)
          for (let x = 0; x < c.width; x++) {
            const sx = Math.floor((2 * x + 1) * bitmap.width / (2 * c.width)), sy = Math.floor((2 * y + 1) * bitmap.height / (2 * c.height));
            expected.pixels.push(...bitmap.pixels.slice((sy * bitmap.width + sx) * 4, (sy * bitmap.width + sx) * 4 + 4));
          }
        const a = abs(c);
        compare(c.name, await shot(page, helper, o.x + a.x, o.y + a.y, c.width, c.height), expected, c.width, c.height, c.transparent);
      }

      // A game places balls with their samples' pictures and pins on the preview; a move shows the tick.
      await newGame(page);
      await page.mouse.move(0, 0);
      await picturesLoaded(page);
      for (let n = 1; n <= 5; n++) {
        for (const [id, file] of [[`b${n}`, `bb${n}.bmp`], [`p${n}`, `p${n}.bmp`]]) {
          const r = await page.$eval('#' + id, e => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top, width: b.width, height: b.height }; });
          const bitmap = await decode(helper, bitmapFile(file), 'image/bmp');
          compare(id, await shot(page, helper, r.x, r.y, r.width, r.height), bitmap, r.width, r.height, true);
        }
      }
      const lives = byName.ledlabel2;
      const strip = await decode(helper, bitmapFile('digits.bmp'), 'image/bmp');
      const cell = await shot(page, helper, o.x + lives.x + 6, o.y + lives.y + 6, 14, 19);
      const nine = { width: 14, height: 19, pixels: [] };
      for (let y = 0; y < 19; y++) for (let x = 0; x < 14; x++) nine.pixels.push(...strip.pixels.slice((y * strip.width + 9 * 14 + x) * 4, (y * strip.width + 9 * 14 + x) * 4 + 4));
      compare('ledlabel2 showing 9', cell, nine, 14, 19, false);

      const puzzle = engineFacts('puzzle', '1');
      const first = puzzle.moves[0];
      await clickHollow(page, first.column, first.row, first.button);
      await waitCounter(page, `ledlabel${first.ball + 2}`, 7);
      await page.mouse.move(0, 0);
      await picturesLoaded(page);
      const status = abs(byName.Image2);
      compare('Image2 with the tick', await shot(page, helper, o.x + status.x, o.y + status.y, 96, 96),
        await decode(helper, bitmapFile('igg.bmp'), 'image/bmp'), 96, 96, false);
    } finally {
      await browser.close();
    }
  }],

  ['at a ratio of 2 the board and the digits come from the finer set, not doubled pixels', async ({ base, launch, engineFacts, repo }) => {
    // Would catch the bitmaps being blown up instead of the pictures at twice the resolution.
    const table = engineFacts('controls');
    const byName = Object.fromEntries(table.map(c => [c.name, c]));
    const browser = await launch({ ratio: 2 });
    try {
      const helper = await browser.newPage();
      const page = await startPage(browser, base);
      await page.mouse.move(0, 0);
      const o = await formOrigin(page);
      const board = byName.Image1;
      const shown = await shot(page, helper, o.x + board.x, o.y + board.y, board.width, board.height);
      assert.deepEqual([shown.width, shown.height], [760, 756]);
      const fine = await decode(helper, fs.readFileSync(path.join(repo, 'assets', 'pictures', 'board@2x.png')), 'image/png');
      compare('Image1 at 2x', shown, fine, 760, 756, false);
      // Pixel doubling would make nearly every 2 × 2 block one colour.
      let uniform = 0, blocks = 0;
      for (let y = 0; y < 756; y += 2)
        for (let x = 0; x < 760; x += 2) {
          blocks++;
          const p = pixel(shown, x, y);
          if (p === pixel(shown, x + 1, y) && p === pixel(shown, x, y + 1) && p === pixel(shown, x + 1, y + 1)) uniform++;
        }
      assert.ok(uniform / blocks < 0.5, `${uniform} of ${blocks} blocks are one colour`);
      // The digit displays draw at device resolution from the finer strip.
      const lives = byName.ledlabel2;
      const cell = await shot(page, helper, o.x + lives.x + 6, o.y + lives.y + 6, 14, 19);
      const strip = await decode(helper, fs.readFileSync(path.join(repo, 'assets', 'pictures', 'digits@2x.png')), 'image/png');
      const zero = { width: 28, height: 38, pixels: [] };
      for (let y = 0; y < 38; y++) for (let x = 0; x < 28; x++) zero.pixels.push(...strip.pixels.slice((y * strip.width + x) * 4, (y * strip.width + x) * 4 + 4));
      compare('ledlabel2 showing 0 at 2x', cell, zero, 28, 38, false);
    } finally {
      await browser.close();
    }
  }],

  ['every picture the page asks for is there, in both languages and at both ratios', async ({ base, launch }) => {
    // Would catch the picture tool leaving out a form that a control shows (keyed balls, a
    // stretched preview, a dialog's background, an English picture), which the page would show empty.
    for (const [ratio, languages] of [[1, 'de-DE,de'], [1, 'en-US,en'], [2, 'de-DE,de'], [2, 'en-US,en']]) {
      const browser = await launch({ ratio, languages });
      try {
        const missing = [];
        browser.on('targetcreated', async target => {
          const page = await target.page();
          if (!page) return;
          page.on('response', r => { if (r.status() >= 400) missing.push(`${r.status()} ${r.url()}`); });
          page.on('requestfailed', r => missing.push(`failed ${r.url()}`));
        });
        // The program-info box opens by itself; a game places the balls and pins.
        const page = await startPage(browser, base, { seed: 1 });
        await newGame(page);
        await menu(page, 'Spiel1', 'Highscoreanzeigen1');
        await page.waitForSelector('#TForm5[open]');
        await picturesLoaded(page);
        const empty = await page.evaluate(() => [...document.images].filter(i => i.getAttribute('src') && !(i.complete && i.naturalWidth > 0)).map(i => i.id));
        assert.deepEqual(missing, [], `ratio ${ratio}, ${languages}`);
        assert.deepEqual(empty, [], `ratio ${ratio}, ${languages}: pictures not shown`);
      } finally {
        await browser.close();
      }
    }
  }],

  ['every picture file of the site holds exactly the pixels of the picture it is made from', async ({ site, launch, repo }) => {
    // Would catch the picture tool's compression losing or changing a pixel (a wrong filter, a
    // back-reference off by one, a palette entry swapped), also in files no other test looks at.
    const browser = await launch();
    try {
      const page = await browser.newPage();
      const folder = path.join(site, 'pictures');
      const files = fs.readdirSync(folder).filter(f => f.endsWith('.png'));
      assert.ok(files.length > 30, `${files.length} files`);
      for (const file of files) {
        // NAME@2x.png, NAME.png, NAME-key.png, NAME-WxH.png or NAME-key-WxH.png.
        const m = /^(.+?)(@2x)?(-key)?(?:-(\d+)x(\d+))?\.png$/.exec(file);
        const source = path.join(repo, 'assets', 'pictures', m[2] ? file : `${m[1]}.bmp`);
        const differences = await page.evaluate(async (made, original, originalType, keyed, width, height) => {
          const decode = async (b64, type) => {
            const bin = atob(b64);
            const data = new Uint8Array(bin.length);
            for (let i = 0; i < bin.length; i++) data[i] = bin.charCodeAt(i);
            const bitmap = await createImageBitmap(new Blob([data], { type }), { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext('2d', { colorSpace: 'srgb' });
            context.drawImage(bitmap, 0, 0);
            return { width: bitmap.width, height: bitmap.height, pixels: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
          };
          const a = await decode(made, 'image/png'), b = await decode(original, originalType);
          const w = width || b.width, h = height || b.height;
          if (a.width !== w || a.height !== h) return [`size ${a.width}x${a.height}, not ${w}x${h}`];
          const key = (b.height - 1) * b.width * 4;
          const found = [];
          for (let y = 0; y < h && found.length < 5; y++)
            for (let x = 0; x < w && found.length < 5; x++) {
              // A stretched picture takes the source pixel under each pixel's centre.
              const sx = width ? Math.floor((2 * x + 1) * b.width / (2 * w)) : x, sy = height ? Math.floor((2 * y + 1) * b.height / (2 * h)) : y;
              const i = (y * w + x) * 4, j = (sy * b.width + sx) * 4;
              const isKey = keyed && [0, 1, 2].every(c => b.pixels[j + c] === b.pixels[key + c]);
              const want = isKey ? [0] : [...b.pixels.slice(j, j + 4)];
              const got = isKey ? [a.pixels[i + 3]] : [...a.pixels.slice(i, i + 4)];
              if (want.join() !== got.join()) found.push(`${x},${y}: ${got} not ${want}`);
            }
          return found;
        }, fs.readFileSync(path.join(folder, file)).toString('base64'), fs.readFileSync(source).toString('base64'),
        m[2] ? 'image/png' : 'image/bmp', Boolean(m[3]), Number(m[4] || 0), Number(m[5] || 0));
        assert.deepEqual(differences, [], file);
      }
    } finally {
      await browser.close();
    }
  }],
];
