// Playing the page as a player does: menus, boxes and real mouse events at the hollows.
import assert from 'node:assert/strict';

export const BandWidth = 75; // the board's pointer bands, one per hollow
export const sleep = ms => new Promise(r => setTimeout(r, ms));

// Opens the game (with a fixed seed when given, in a viewport when given) and closes the
// program-info box it starts with.
export async function startPage(browser, base, { seed, keepInfo, viewport } = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  page.errors = [];
  page.on('pageerror', e => page.errors.push(String(e)));
  await page.goto(base + '/' + (seed !== undefined ? `?seed=${seed}` : ''));
  await page.waitForSelector('#TForm2[open]');
  if (!keepInfo) await closeInfo(page);
  await picturesLoaded(page);
  return page;
}

// Every picture on the page decoded and ready to show.
export async function picturesLoaded(page) {
  await page.waitForFunction(() => [...document.images].every(i => !i.getAttribute('src') || (i.complete && i.naturalWidth > 0)));
  await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
}

export async function closeInfo(page) {
  await page.waitForSelector('#TForm2-SpeedButton1');
  await page.click('#TForm2-SpeedButton1');
  await page.waitForFunction(() => !document.querySelector('#TForm2'));
}

export async function menu(page, menuId, itemId) {
  await page.click(`#${menuId} .title`);
  await page.click(`#${itemId}`);
}

// Waits for a box, checks its text and answers with the button `buttonId`.
export async function answerBox(page, expectedText, buttonId) {
  await page.waitForSelector('dialog[open] #' + buttonId);
  if (expectedText !== undefined) {
    const text = await page.$eval('dialog[open]', d => d.textContent);
    assert.ok(text.includes(expectedText), `box says "${text}", expected "${expectedText}"`);
  }
  const box = await page.$('dialog[open]');
  await page.click('#' + buttonId);
  // The next box may reuse the button's id; this box is gone once it left the page.
  await page.waitForFunction(d => !d.isConnected, {}, box);
}

export async function counter(page, id) {
  return Number(await page.$eval('#' + id, e => e.getAttribute('aria-label')));
}

export async function waitCounter(page, id, value, timeout = 15000) {
  await page.waitForFunction((id, value) => document.getElementById(id).getAttribute('aria-label') === String(value),
    { timeout }, id, value).catch(async () => {
    assert.equal(await counter(page, id), value, `${id}`);
  });
}

// The client area's origin in the page, and how much smaller than its own size it is shown.
export async function formOrigin(page) {
  return page.$eval('#Form1', e => { const r = e.getBoundingClientRect(); return { x: r.left, y: r.top, scale: r.width / e.offsetWidth }; });
}

// The middle of hollow (column, row)'s pointer band, in page coordinates.
export async function hollowPoint(page, column, row) {
  const o = await formOrigin(page);
  const board = await page.$eval('#Label5', e => ({ x: e.offsetLeft, y: e.offsetTop }));
  return { x: o.x + o.scale * (board.x + column * BandWidth + BandWidth / 2),
    y: o.y + o.scale * (board.y + row * BandWidth + BandWidth / 2) };
}

// Points at the hollow and presses and releases a button there.
export async function clickHollow(page, column, row, button) {
  const p = await hollowPoint(page, column, row);
  await page.mouse.move(p.x - 3, p.y - 3);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down({ button });
  await page.mouse.up({ button });
}

// Where ball n lies, read from its picture's place on the board.
export async function ballHollow(page, n) {
  const at = await page.$eval(`#b${n}`, e => ({ x: e.offsetLeft, y: e.offsetTop }));
  const board = await page.$eval('#Label5', e => ({ x: e.offsetLeft, y: e.offsetTop }));
  return [(at.x - board.x - 22) / 72, (at.y - board.y - 21) / 72];
}

export async function newGame(page) {
  await menu(page, 'Spiel1', 'Neu1');
  await waitCounter(page, 'ledlabel2', 9);
}

// Plays a solution from the engine's solver and waits for the count-up to end.
export async function playSolution(page, puzzle) {
  const used = [0, 0, 0, 0, 0, 0];
  for (const move of puzzle.moves) {
    await clickHollow(page, move.column, move.row, move.button);
    used[move.ball]++;
    if (used[move.ball] < 8) await waitCounter(page, `ledlabel${move.ball + 2}`, 8 - used[move.ball]);
  }
}

export async function statusPicture(page) {
  return page.$eval('#Image2', e => e.getAttribute('data-picture'));
}

// Gives up all nine lives with "Neues Rätsel", each confirmed: the game is lost.
export async function giveUpLives(page) {
  for (let lives = 9; lives >= 1; lives--) {
    await menu(page, 'Spiel1', 'NeuesRtsel1');
    await answerBox(page, 'Wenn Sie ein neues Rätsel möchten, verlieren Sie ein Leben. Fortfahren?', 'MessageBox-Ja');
  }
}

// Solves the seed's first puzzle and gives up the remaining lives: leaves the page at the name box
// of the lost game's highscore entry.
export async function playToNameBox(page, puzzle) {
  await newGame(page);
  await playSolution(page, puzzle);
  await waitCounter(page, 'ledlabel1', puzzle.points, 15000);
  await page.waitForFunction(() => document.getElementById('ledlabel7').getAttribute('aria-label') === '8', { timeout: 5000 });
  await giveUpLives(page);
  await answerBox(page, `Leider haben Sie dieses Spiel verloren. Sie haben insgesamt ${puzzle.points} Punkte erspielt.`, 'MessageBox-OK');
  await page.waitForSelector('#InputBox-Edit');
}

// Plays to the name box and enters the final score under `name`; declines the new game offered
// afterwards. `typed` (the name by default) is what the player types; `name` is what the field
// then holds.
export async function playToResult(page, puzzle, name, typed = name) {
  await playToNameBox(page, puzzle);
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), 'InputBox-Edit', 'focus in the name box');
  await page.type('#InputBox-Edit', typed);
  // The field has kept to its rules once the game has seen the last change.
  await page.waitForFunction(want => document.getElementById('InputBox-Edit').value === want, { timeout: 5000 }, name);
  await page.keyboard.press('Enter');
  await answerBox(page, `"${name}" übernehmen?`, 'MessageBox-Ja');
  await answerBox(page, 'Neues Spiel?', 'MessageBox-Nein');
}

// The highscore dialog's five rows as [name, points] texts.
export async function highscoreRows(page) {
  await menu(page, 'Spiel1', 'Highscoreanzeigen1');
  await page.waitForSelector('#TForm5[open]');
  const rows = await page.evaluate(() => [1, 2, 3, 4, 5].map(n =>
    [document.getElementById(`TForm5-n${n}`).textContent, document.getElementById(`TForm5-p${n}`).textContent]));
  await page.click('#TForm5-SpeedButton1');
  await page.waitForFunction(() => !document.querySelector('#TForm5'));
  return rows;
}
