// The web edition in the browser's language: English from the desktop's catalogue when the
// browser puts English before German, German otherwise; English pictures and help page with it.
import assert from 'node:assert/strict';
import { startPage, closeInfo, newGame, playSolution, waitCounter, answerBox, menu, picturesLoaded } from './game.mjs';

async function menuTexts(page) {
  return page.evaluate(() => [...document.querySelectorAll('#menubar .menu')].map(m => [m.id, m.querySelector('.title').innerHTML,
    ...[...m.querySelectorAll('.item')].map(i => [i.id, i.querySelector('.text').innerHTML, i.querySelector('.shortcut').textContent])]));
}

async function openBox(page) {
  return page.$eval('dialog[open]', d => ({
    caption: d.querySelector('.caption').textContent, label: d.getAttribute('aria-label'),
    text: d.querySelector('#MessageBox-Text') ? d.querySelector('#MessageBox-Text').textContent : null,
    buttons: [...d.querySelectorAll('button, [role=button]')].map(b => [b.innerHTML, b.accessKey || '']),
  }));
}

// The picture an img shows, decoded: its name and its size in pixels.
async function shownPicture(page, id) {
  await picturesLoaded(page);
  return page.$eval('#' + id, e => [e.getAttribute('data-picture'), new URL(e.currentSrc).pathname, e.naturalWidth, e.naturalHeight]);
}

export const tests = [
  ['with English first the menus, labels, boxes, info box, help and end page are English', async ({ base, launch }) => {
    // Would catch an untranslated menu, accelerator, key name, label, box, button or page text, a
    // wrong lang attribute, or F1 opening the German help page.
    const browser = await launch({ languages: 'en-US,en' });
    try {
      const page = await startPage(browser, base, { keepInfo: true });
      assert.deepEqual(await page.evaluate(() => navigator.languages), ['en-US', 'en']);
      assert.equal(await page.$eval('html', e => e.lang), 'en');
      assert.deepEqual(await openBox(page), { caption: 'About Kugelwirr', label: 'About Kugelwirr', text: null, buttons: [['OK', '']] });
      await closeInfo(page);

      assert.deepEqual(await menuTexts(page), [
        ['Spiel1', '<u>G</u>ame', ['Neu1', '<u>N</u>ew', ''], ['Highscoreanzeigen1', 'Show <u>h</u>ighscores', ''],
          ['NeuesRtsel1', 'New <u>p</u>uzzle', ''], ['Highscorespeichern1', '<u>S</u>ave highscores…', ''],
          ['Highscoreladen1', '<u>L</u>oad highscores…', ''], ['Beenden1', 'E<u>x</u>it', '']],
        ['Optionen1', '<u>O</u>ptions', ['Soundeffekte1', 'Sound effects', ''], ['mnbc', '<u>U</u>ndo move', 'Ctrl+Z']],
        ['Hilfe1', '<u>H</u>elp', ['Hilfe2', '<u>H</u>elp', 'F1'], ['ber1', '<u>A</u>bout', 'F2']],
      ]);
      const labels = await page.evaluate(() => ['Label1', 'Label2', 'Label3', 'Label4', 'Label6', 'Label7', 'Label9', 'Label10', 'Label11']
        .map(id => document.getElementById(id).textContent));
      assert.deepEqual(labels, ['A logic puzzle with hidden axes', 'Moves', 'Score:', 'Lives:', 'Target:', 'Status:',
        'Mouse buttons:', 'left', 'right']);

      // The English accelerators work: Alt+G opens "Game", X runs "Exit".
      await page.keyboard.down('Alt'); await page.keyboard.press('g'); await page.keyboard.up('Alt');
      await page.keyboard.press('x');
      await page.waitForSelector('dialog[open] #MessageBox-Nein');
      assert.deepEqual(await openBox(page), { caption: 'Confirmation', label: 'Confirmation', text: 'Quit the program?',
        buttons: [['<u>Y</u>es', 'Y'], ['<u>N</u>o', 'N']] });
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.querySelector('dialog[open]'));

      const opened = new Promise(resolve => browser.once('targetcreated', t => resolve(t)));
      await page.keyboard.press('F1');
      const help = await (await opened).page();
      await help.waitForFunction(() => document.readyState === 'complete');
      assert.equal(new URL(help.url()).pathname, '/kgwr13_en.html');
      assert.match(await help.title(), /Kugelwirr – Help/);
      await help.close();

      await menu(page, 'Spiel1', 'Beenden1');
      await page.waitForSelector('dialog[open] #MessageBox-Ja');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => !document.getElementById('ended').hidden);
      assert.deepEqual(await page.$eval('#ended', e => e.innerText.split('\n').filter(Boolean)),
        ['Kugelwirr has ended.', 'Start Kugelwirr again']);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['with English first a whole game speaks English: GOOD! picture, rules\' boxes, name entry, highscore dialog', async ({ base, launch, engineFacts }) => {
    // Would catch the German "GUT!" or highscore picture under English, an engine text that misses
    // the catalogue, or a German name box, question or dialog button.
    const puzzle = engineFacts('puzzle', '1');
    const browser = await launch({ languages: 'en-US,en' });
    try {
      const page = await startPage(browser, base, { seed: 1 });
      await newGame(page);
      await playSolution(page, puzzle);
      await page.waitForFunction(() => document.getElementById('Image2').getAttribute('data-picture') === 'iggut_en');
      assert.deepEqual(await shownPicture(page, 'Image2'), ['iggut_en', '/pictures/iggut_en.png', 96, 96]);
      await waitCounter(page, 'ledlabel1', puzzle.points, 15000);
      await page.waitForFunction(() => document.getElementById('ledlabel7').getAttribute('aria-label') === '8', { timeout: 5000 });

      await menu(page, 'Spiel1', 'NeuesRtsel1');
      await page.waitForSelector('dialog[open] #MessageBox-Nein');
      assert.deepEqual(await openBox(page), { caption: 'Confirmation', label: 'Confirmation',
        text: 'If you want a new puzzle, you lose a life. Continue?', buttons: [['<u>Y</u>es', 'Y'], ['<u>N</u>o', 'N']] });
      await answerBox(page, undefined, 'MessageBox-Ja');
      for (let lives = 8; lives >= 1; lives--) {
        await menu(page, 'Spiel1', 'NeuesRtsel1');
        await answerBox(page, 'If you want a new puzzle, you lose a life. Continue?', 'MessageBox-Ja');
      }
      await page.waitForSelector('dialog[open] #MessageBox-OK');
      assert.deepEqual(await openBox(page), { caption: 'Information', label: 'Information',
        text: `Sorry, you have lost this game. You scored ${puzzle.points} points in all.`, buttons: [['OK', '']] });
      await answerBox(page, undefined, 'MessageBox-OK');

      await page.waitForSelector('#InputBox-Edit');
      assert.deepEqual(await page.$eval('#InputBox', d => [d.querySelector('.caption').textContent,
        d.querySelector('#InputBox-Prompt').textContent, ...[...d.querySelectorAll('button')].map(b => b.textContent)]),
      ['Highscore entry', 'Please enter your name', 'OK', 'Cancel']);
      await page.type('#InputBox-Edit', 'Ada');
      await page.keyboard.press('Enter');
      await answerBox(page, 'Accept "Ada"?', 'MessageBox-Ja');
      await answerBox(page, 'New game?', 'MessageBox-Nein');

      await menu(page, 'Spiel1', 'Highscoreanzeigen1');
      await page.waitForSelector('#TForm5[open]');
      assert.deepEqual(await shownPicture(page, 'TForm5-Image1'), ['highscore_en', '/pictures/highscore_en.png', 449, 449]);
      assert.deepEqual(await page.evaluate(() => [document.getElementById('TForm5-n1').textContent,
        document.getElementById('TForm5-p1').textContent, document.getElementById('TForm5-SpeedButton1').textContent]),
      ['Ada', String(puzzle.points), 'Close']);
      await page.click('#TForm5-SpeedButton1');
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  }],

  ['with English first the storage messages are English', async ({ base, launch }) => {
    // Would catch the refusal note or the file error of a cut-off table staying German.
    const browser = await launch({ languages: 'en-US,en' });
    try {
      const refused = await browser.newPage();
      await refused.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('refused', 'SecurityError'); } });
      });
      await refused.goto(base + '/');
      await refused.waitForSelector('dialog[open] #MessageBox-OK');
      assert.deepEqual(await openBox(refused), { caption: 'Information', label: 'Information',
        text: 'This browser allows no storage: highscore results cannot be kept for good.', buttons: [['OK', '']] });
      await refused.close();

      // A table that ends inside its first record.
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => localStorage.setItem('kugelwirr/Highscore.hsf', btoa('\u0004Anna')));
      await page.goto(base + '/');
      await page.waitForSelector('#TForm2[open]');
      await closeInfo(page);
      await menu(page, 'Spiel1', 'Highscoreanzeigen1');
      await page.waitForSelector('dialog[open] #MessageBox-OK');
      assert.deepEqual(await openBox(page), { caption: 'Error', label: 'Error', text: 'Read beyond end of file', buttons: [['OK', '']] });
    } finally {
      await browser.close();
    }
  }],

  ['the order of the browser\'s languages decides; German where English does not come first', async ({ base, launch }) => {
    // Would catch English for a German or French browser, German for one that puts English first,
    // or a choice that ignores the order.
    const cases = [
      ['de-DE', 'de'], ['de-DE,de', 'de'], ['fr-FR,de', 'de'], ['fr', 'de'], ['en,de', 'en'], ['de,en', 'de'],
      ['fr-FR,en-GB,de', 'en'], ['en-US,en', 'en'],
    ];
    const german = { title: '<u>S</u>piel', info: 'Programminfo', picture: 'highscore', close: 'Schließen' };
    const english = { title: '<u>G</u>ame', info: 'About Kugelwirr', picture: 'highscore_en', close: 'Close' };
    for (const [languages, expected] of cases) {
      const browser = await launch({ languages });
      try {
        const page = await startPage(browser, base, { keepInfo: true });
        assert.deepEqual(await page.evaluate(() => navigator.languages.join(',')), languages, 'the browser\'s languages');
        const info = await page.$eval('#TForm2 .caption', e => e.textContent);
        await closeInfo(page);
        await menu(page, 'Spiel1', 'Highscoreanzeigen1');
        await page.waitForSelector('#TForm5[open]');
        const seen = {
          title: await page.$eval('#Spiel1 .title', e => e.innerHTML), info,
          picture: await page.$eval('#TForm5-Image1', e => e.getAttribute('data-picture')),
          close: await page.$eval('#TForm5-SpeedButton1', e => e.textContent),
        };
        assert.deepEqual(seen, expected === 'en' ? english : german, languages);
        assert.equal(await page.$eval('html', e => e.lang), expected, languages);
        assert.deepEqual(page.errors, []);
      } finally {
        await browser.close();
      }
    }
  }],
];
