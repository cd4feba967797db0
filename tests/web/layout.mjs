// The page's controls against the main window's control table, and its menu bar.
import assert from 'node:assert/strict';
import { startPage, menu, counter } from './game.mjs';

export const tests = [
  ['every control has its id, place, size, parent and visibility from the table', async ({ base, launch, engineFacts }) => {
    // Would catch a control missing or misplaced, a wrong parent panel, or a hidden one shown.
    const table = engineFacts('controls');
    const browser = await launch();
    try {
      const page = await startPage(browser, base);
      const seen = await page.evaluate(names => names.map(name => {
        const all = document.querySelectorAll(`[id="${name}"]`);
        const e = all[0];
        if (!e) return { name, missing: true };
        const form = document.getElementById('Form1').getBoundingClientRect();
        const parent = e.parentElement.id === 'Form1' ? '' : e.parentElement.id;
        let r = e.getBoundingClientRect();
        let x = r.left - form.left, y = r.top - form.top;
        if (e.hidden) {
          // A hidden control keeps its place and size for when it shows.
          const p = e.parentElement.getBoundingClientRect();
          x = p.left - form.left + parseInt(e.style.left); y = p.top - form.top + parseInt(e.style.top);
          r = { width: parseInt(e.style.width), height: parseInt(e.style.height) };
        }
        return { name, count: all.length, parent, x, y, width: r.width, height: r.height,
          visible: getComputedStyle(e).display !== 'none' && getComputedStyle(e).visibility !== 'hidden' && !e.hidden };
      }), table.map(c => c.name));
      const byName = Object.fromEntries(table.map(c => [c.name, c]));
      for (const s of seen) {
        const c = byName[s.name];
        assert.ok(!s.missing, `${s.name} missing`);
        assert.equal(s.count, 1, `${s.name} not unique`);
        assert.equal(s.parent, c.parent, `${s.name} parent`);
        const parent = c.parent ? byName[c.parent] : { x: 0, y: 0 };
        assert.deepEqual([s.x, s.y], [parent.x + c.x, parent.y + c.y], `${s.name} place`);
        if (c.kind === 'display') {
          assert.deepEqual([s.width, s.height], [c.length === 5 ? 90 : 26, 31], `${s.name} size`);
        } else {
          assert.deepEqual([s.width, s.height], [c.width, c.height], `${s.name} size`);
        }
        // The balls exist from the start but show nothing before a puzzle.
        if (!/^b[1-5]$/.test(s.name)) assert.equal(s.visible, c.visible, `${s.name} visibility`);
      }
      assert.deepEqual(await page.$eval('#Form1', e => [e.clientWidth, e.clientHeight]), [625, 447]);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['the topmost control at every control\'s middle is the last one the table stacks there', async ({ base, launch, engineFacts }) => {
    // Would catch a stacking order that lets a picture cover the board's overlay or a panel's content.
    const table = engineFacts('controls');
    const browser = await launch();
    try {
      const page = await startPage(browser, base);
      const byName = Object.fromEntries(table.map(c => [c.name, c]));
      const abs = c => { const p = c.parent ? byName[c.parent] : { x: 0, y: 0 }; return { x: p.x + c.x, y: p.y + c.y }; };
      const size = c => c.kind === 'display' ? { w: c.length === 5 ? 90 : 26, h: 31 } : { w: c.width, h: c.height };
      // Everything that takes the pointer: visible controls, the balls only once placed.
      const live = table.filter(c => c.visible && !/^b[1-5]$/.test(c.name));
      for (const c of live) {
        const a = abs(c), s = size(c);
        const px = a.x + Math.floor(s.w / 2), py = a.y + Math.floor(s.h / 2);
        // The last control in table order (children after their panel) covering the point.
        let expected = '';
        for (const d of live) {
          const b = abs(d), t = size(d);
          if (px >= b.x && px < b.x + t.w && py >= b.y && py < b.y + t.h) expected = d.name;
        }
        const o = await page.$eval('#Form1', e => { const r = e.getBoundingClientRect(); return [r.left, r.top]; });
        const got = await page.evaluate((x, y) => {
          let e = document.elementFromPoint(x, y);
          while (e && !e.id) e = e.parentElement;
          return e ? e.id : '';
        }, o[0] + px, o[1] + py);
        assert.equal(got, expected, `at the middle of ${c.name}`);
      }
    } finally {
      await browser.close();
    }
  }],

  ['before the first game: counters 0, no balls, no pins, empty status; menus as on the desktop', async ({ base, launch }) => {
    // Would catch a wrong start state, a missing menu item, caption or shortcut, or an enabled undo.
    const browser = await launch();
    try {
      const page = await startPage(browser, base);
      for (const id of ['ledlabel1', 'ledlabel2', 'ledlabel3', 'ledlabel4', 'ledlabel5', 'ledlabel6', 'ledlabel7'])
        assert.equal(await counter(page, id), 0, id);
      for (let n = 1; n <= 5; n++) {
        assert.equal(await page.$eval(`#b${n}`, e => e.getAttribute('src')), null, `b${n}`);
        assert.equal(await page.$eval(`#p${n}`, e => e.hidden), true, `p${n}`);
      }
      assert.equal(await page.$eval('#Image2', e => e.getAttribute('src')), null);
      assert.equal(await page.$eval('#Label8', e => e.hidden), true);
      const menus = await page.evaluate(() => [...document.querySelectorAll('#menubar .menu')].map(m => ({
        id: m.id, title: m.querySelector('.title').innerHTML,
        items: [...m.querySelectorAll('.items > *')].map(i => [i.id, i.getAttribute('role'),
          i.querySelector('.text') ? i.querySelector('.text').innerHTML : '',
          i.querySelector('.shortcut') ? i.querySelector('.shortcut').textContent : '',
          i.getAttribute('aria-disabled'), i.getAttribute('aria-checked')]),
      })));
      assert.deepEqual(menus, [
        { id: 'Spiel1', title: '<u>S</u>piel', items: [
          ['Neu1', 'menuitem', '<u>N</u>eu', '', null, null],
          ['Highscoreanzeigen1', 'menuitem', '<u>H</u>ighscore anzeigen', '', null, null],
          ['NeuesRtsel1', 'menuitem', '<u>N</u>eues Rätsel', '', null, null],
          ['N1', 'separator', '', '', null, null],
          ['Highscorespeichern1', 'menuitem', 'Highscore <u>s</u>peichern…', '', null, null],
          ['Highscoreladen1', 'menuitem', 'Highscore <u>l</u>aden…', '', null, null],
          ['Beenden1', 'menuitem', '<u>B</u>eenden', '', null, null]] },
        { id: 'Optionen1', title: '<u>O</u>ptionen', items: [
          ['Soundeffekte1', 'menuitemcheckbox', 'Soundeffekte', '', null, 'true'],
          ['bungsmodus1', 'separator', '', '', null, null],
          ['mnbc', 'menuitem', 'Zug <u>z</u>urücknehmen', 'Strg+Z', 'true', null]] },
        { id: 'Hilfe1', title: '<u>H</u>ilfe', items: [
          ['Hilfe2', 'menuitem', '<u>H</u>ilfe', 'F1', null, null],
          ['N3', 'separator', '', '', null, null],
          ['ber1', 'menuitem', '<u>P</u>rogramminfo', 'F2', null, null]] },
      ]);
      // The sound switch turns its check mark.
      await menu(page, 'Optionen1', 'Soundeffekte1');
      await page.waitForFunction(() => document.getElementById('Soundeffekte1').getAttribute('aria-checked') === 'false');
      // Alt+S opens "Spiel"; N, carried by two items, moves the highlight between them and runs neither.
      const highlighted = () => page.evaluate(() => [...document.querySelectorAll('#menubar .item.active')].map(i => i.id));
      await page.keyboard.down('Alt'); await page.keyboard.press('s'); await page.keyboard.up('Alt');
      assert.deepEqual(await highlighted(), ['Neu1']);
      await page.keyboard.press('n');
      assert.deepEqual(await highlighted(), ['NeuesRtsel1']);
      await page.keyboard.press('n');
      assert.deepEqual(await highlighted(), ['Neu1']);
      assert.equal(await counter(page, 'ledlabel2'), 0, 'no game started');
      // H carries only "Highscore anzeigen": it runs.
      await page.keyboard.press('h');
      await page.waitForSelector('#TForm5[open]');
      await page.click('#TForm5-SpeedButton1');
    } finally {
      await browser.close();
    }
  }],

  ['F2 opens the program-info box again; F1 opens the help page; Beenden asks and ends', async ({ base, launch }) => {
    // Would catch dead shortcuts, a help page that is not there, or a close without the question.
    const browser = await launch();
    try {
      const page = await startPage(browser, base);
      await page.keyboard.press('F2');
      await page.waitForSelector('#TForm2[open]');
      const info = await page.$eval('#TForm2', d => [d.querySelector('.caption').textContent,
        document.getElementById('TForm2-Label1').textContent, document.getElementById('TForm2-SpeedButton1').textContent]);
      assert.deepEqual(info, ['Programminfo', 'V1.3', 'OK']);
      // Esc does not close it: its only way out is its button.
      await page.keyboard.press('Escape');
      assert.ok(await page.$('#TForm2[open]'));
      await page.click('#TForm2-SpeedButton1');
      await page.waitForFunction(() => !document.querySelector('#TForm2'));

      const opened = new Promise(resolve => browser.once('targetcreated', t => resolve(t)));
      await page.keyboard.press('F1');
      const help = await (await opened).page();
      await help.waitForFunction(() => document.readyState === 'complete');
      assert.match(await help.title(), /Kugelwirr – Hilfe/);
      await help.close();

      await menu(page, 'Spiel1', 'Beenden1');
      await page.waitForSelector('dialog[open] #MessageBox-Nein');
      assert.equal(await page.$eval('dialog[open] .caption', e => e.textContent), 'Bestätigung');
      assert.equal(await page.$eval('#MessageBox-Text', e => e.textContent), 'Programm beenden?');
      // Esc answers "Nein": the game stays.
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.querySelector('dialog[open]'));
      assert.equal(await page.$eval('#ended', e => e.hidden), true);
      await menu(page, 'Spiel1', 'Beenden1');
      await page.waitForSelector('dialog[open] #MessageBox-Ja');
      // Return answers "Ja", the default.
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !document.getElementById('ended').hidden);
      assert.equal(await page.$eval('#game', e => e.hidden), true);
      assert.ok(await page.$('#ended a#restart'));
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['before the game\'s code has run the page paints the board and the pictures where the game keeps them', async ({ base, launch, engineFacts }) => {
    // Would catch the page written without its controls, a picture there in another place or form
    // than the game gives it, or a game that builds a second set instead of taking them over.
    const table = engineFacts('controls');
    const browser = await launch();
    try {
      const shownPictures = async page => page.evaluate(names => names.map(name => {
        const e = document.getElementById(name);
        const form = document.getElementById('Form1').getBoundingClientRect();
        const r = e.getBoundingClientRect();
        return [name, r.left - form.left, r.top - form.top, r.width, r.height, e.getAttribute('src'),
          e.complete && e.naturalWidth > 0, getComputedStyle(e).visibility];
      }), table.filter(c => c.kind === 'picture' && c.visible && c.picture).map(c => c.name));
      const boardShot = async page => {
        const r = await page.$eval('#Image1', e => { const b = e.getBoundingClientRect(); return { x: b.left, y: b.top, width: b.width, height: b.height }; });
        return page.screenshot({ clip: r });
      };
      const early = await browser.newPage();
      await early.setRequestInterception(true);
      // The game's code is held back, not refused: a refused script is a page that cannot load,
      // and says so in place of the game.
      early.on('request', r => { if (!/kugelwirr\.(js|wasm)$/.test(new URL(r.url()).pathname)) r.continue(); });
      await early.goto(base + '/', { waitUntil: 'domcontentloaded' });
      await early.waitForFunction(() => [...document.images].every(i => !i.getAttribute('src') || (i.complete && i.naturalWidth > 0)));
      const before = await shownPictures(early);
      assert.ok(before.length > 10 && before.every(p => p[6] && p[7] === 'visible'), JSON.stringify(before));
      const earlyBoard = await boardShot(early);
      await early.close();

      const page = await startPage(browser, base);
      await page.mouse.move(0, 0);
      assert.deepEqual(before, await shownPictures(page));
      assert.ok(earlyBoard.equals(await boardShot(page)), 'the board painted early differs from the game\'s');
    } finally {
      await browser.close();
    }
  }],
];
