// Sounds through Web Audio: a move starts one, and the switch in "Optionen" silences them.
import assert from 'node:assert/strict';
import { startPage, newGame, clickHollow, waitCounter, menu, sleep } from './game.mjs';

export const tests = [
  ['a move starts a buffer source with the move sound; unchecked "Soundeffekte" starts none', async ({ base, launch, engineFacts }) => {
    // Would catch sounds that never reach Web Audio, or a switch that does not silence them.
    const puzzle = engineFacts('puzzle', '1');
    const browser = await launch();
    try {
      const page = await startPage(browser, base, { seed: 1 });
      const session = await page.createCDPSession();
      const sources = [];
      session.on('WebAudio.audioNodeCreated', e => { if (e.node.nodeType === 'AudioBufferSource') sources.push(e.node); });
      await session.send('WebAudio.enable');
      await newGame(page);
      const [first, second, third] = puzzle.moves;
      await clickHollow(page, first.column, first.row, first.button);
      await waitCounter(page, `ledlabel${first.ball + 2}`, 7);
      const deadline = Date.now() + 5000;
      while (!sources.length && Date.now() < deadline) await sleep(50);
      assert.equal(sources.length, 1, 'one buffer source for the move');

      await menu(page, 'Optionen1', 'Soundeffekte1');
      await clickHollow(page, second.column, second.row, second.button);
      await waitCounter(page, `ledlabel${second.ball + 2}`, 6);
      await sleep(500);
      assert.equal(sources.length, 1, 'no sound while unchecked');
      await menu(page, 'Optionen1', 'Soundeffekte1');
      await clickHollow(page, third.column, third.row, third.button);
      await waitCounter(page, `ledlabel${third.ball + 2}`, 5);
      while (sources.length < 2 && Date.now() < deadline + 5000) await sleep(50);
      assert.equal(sources.length, 2, 'sound again once checked');
    } finally {
      await browser.close();
    }
  }],
];
