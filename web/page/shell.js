// The browser's side of the game: it queues the page's input for the game's C++ loop, keeps the
// menus open and shut, and plays sounds through Web Audio. No rule of the game lives here.
Module['kw'] = (function () {
  // The digit strip loads while the game's code compiles; the displays wait for it.
  const fine = window.devicePixelRatio > 1;
  const strip = new Image();
  strip.src = fine ? 'pictures/digits@2x.png' : 'pictures/digits.png';
  const stripReady = strip.decode().catch(() => {}).then(() => strip);

  const queue = [];
  let wake = null;
  let idle = false;
  let holder = null; // the control the left button was pressed on, which keeps the pointer
  const outside = '\u0000outside';
  const form = () => document.getElementById('Form1');

  function push(fields) {
    queue.push(fields.join('\t'));
    if (wake) { const w = wake; wake = null; w(); }
  }

  // The control under a point: the nearest element with an id inside the client area.
  function controlAt(x, y) {
    let el = document.elementFromPoint(x, y);
    while (el && !el.id) el = el.parentElement;
    return el && form().contains(el) ? el.id : '';
  }
  function controlOf(el) {
    while (el && !el.id) el = el.parentElement;
    return el ? el.id : '';
  }
  // A point of the viewport in the client area's own pixels, also while the page is scaled down.
  function clientPoint(e) {
    const f = form(), r = f.getBoundingClientRect();
    const scale = r.width / f.offsetWidth;
    return [Math.floor((e.clientX - r.left) / scale), Math.floor((e.clientY - r.top) / scale)];
  }
  function closeMenus() {
    for (const m of document.querySelectorAll('#menubar .menu.open')) m.classList.remove('open');
    for (const i of document.querySelectorAll('#menubar .item.active')) i.classList.remove('active');
  }
  const accelerator = el => { const u = el.querySelector('u'); return u ? u.textContent.toLowerCase() : ''; };
  function openMenu(menu) {
    closeMenus();
    menu.classList.add('open');
  }
  // The keyboard in an open menu, as the desktop's menus take it: arrows and the accelerators
  // move the highlight, Return runs the item; a letter that only one item carries runs it.
  function menuKey(menu, e) {
    const items = [...menu.querySelectorAll('.item')];
    const active = menu.querySelector('.item.active');
    const at = items.indexOf(active);
    const highlight = item => { if (active) active.classList.remove('active'); item.classList.add('active'); };
    // The game decides whether the item runs and closes the menu then.
    const run = item => push(['command', item.id]);
    const menus = [...document.querySelectorAll('#menubar .menu')];
    if (e.key === 'ArrowDown') highlight(items[(at + 1) % items.length]);
    else if (e.key === 'ArrowUp') highlight(items[(at - 1 + items.length) % items.length]);
    else if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
      const next = menus[(menus.indexOf(menu) + (e.key === 'ArrowRight' ? 1 : menus.length - 1)) % menus.length];
      openMenu(next);
      next.querySelector('.item').classList.add('active');
    } else if (e.key === 'Enter' || e.key === ' ') { if (active) run(active); }
    else if (e.key === 'Escape') closeMenus();
    else if (e.key.length === 1) {
      const matching = items.filter(i => accelerator(i) === e.key.toLowerCase());
      if (matching.length === 1) run(matching[0]);
      else if (matching.length > 1) highlight(matching[(matching.indexOf(active) + 1) % matching.length]);
    } else return false;
    return true;
  }

  // Audio: the five sounds are fetched and decoded on the first click or key, when the browser
  // lets sound start at all.
  let audio = null, playing = null;
  const buffers = {};
  function startAudio() {
    if (audio) { if (audio.state === 'suspended') audio.resume(); return; }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    for (const name of ['INVALID', 'LOOSEGAME', 'MOVE', 'POINTS', 'VICTORY']) {
      buffers[name] = fetch('sounds/' + name + '.wav').then(r => r.arrayBuffer())
        .then(bytes => audio.decodeAudioData(bytes)).catch(() => null);
    }
  }

  // `keys.shortcuts`: the menu's shortcuts as the game names them ("Ctrl+Z"); `keys.board`: the
  // board's keys by their browser names. Both come from the game's tables.
  function listen(keys) {
    const f = form();
    const shortcutKeys = new Set(keys.shortcuts), boardKeys = new Set(keys.board);
    fit();
    // A left press anywhere decides who gets the moves and the release until the button is up:
    // the control it was pressed on, or nobody in the window when it was pressed outside it.
    document.addEventListener('pointerdown', e => {
      startAudio();
      if (!e.target.closest('#menubar')) closeMenus();
      // A finger plays through the touch events below.
      if (e.button !== 0 || e.pointerType === 'touch') return;
      if (f.contains(e.target)) {
        holder = controlOf(e.target);
        e.target.setPointerCapture(e.pointerId);
      } else {
        holder = outside;
      }
    }, true);
    f.addEventListener('pointermove', e => {
      if (holder === outside || e.pointerType === 'touch') return;
      const p = clientPoint(e);
      push(['move', holder !== null ? holder : controlOf(e.target), 0, p[0], p[1]]);
    });
    // Button releases come as mouse events: one for every button, also for a second button
    // pressed while the first is held.
    document.addEventListener('mouseup', e => {
      const p = clientPoint(e);
      if (e.button === 0) {
        const at = holder !== null ? holder : controlOf(e.target);
        holder = null;
        if (at !== outside && f.contains(document.getElementById(at))) push(['up', at, 0, p[0], p[1]]);
      } else {
        const at = controlAt(e.clientX, e.clientY);
        if (at) push(['up', at, e.button, p[0], p[1]]);
      }
    }, true);
    f.addEventListener('pointercancel', e => { if (e.pointerType !== 'touch') holder = null; });
    // One finger at a time plays; the page neither scrolls nor makes mouse events of it.
    let finger = null;
    const touchOf = (e, id) => [...e.changedTouches].find(t => t.identifier === id);
    f.addEventListener('touchstart', e => {
      e.preventDefault();
      startAudio();
      closeMenus();
      if (finger !== null) return;
      const t = e.changedTouches[0];
      finger = t.identifier;
      const p = clientPoint(t);
      push(['touch', 'start', controlOf(t.target), p[0], p[1]]);
    }, { passive: false });
    f.addEventListener('touchmove', e => e.preventDefault(), { passive: false });
    f.addEventListener('touchend', e => {
      e.preventDefault();
      const t = touchOf(e, finger);
      if (!t) return;
      finger = null;
      const p = clientPoint(t);
      push(['touch', 'end', '', p[0], p[1]]);
    }, { passive: false });
    f.addEventListener('touchcancel', e => {
      if (!touchOf(e, finger)) return;
      finger = null;
      push(['touch', 'cancel', '', 0, 0]);
    });
    document.addEventListener('contextmenu', e => e.preventDefault());

    document.addEventListener('keydown', e => {
      startAudio();
      const open = document.querySelector('dialog[open]');
      if (open) {
        if (e.key === 'Enter' && open.dataset.enter) {
          e.preventDefault();
          push(['answer', open.dataset.enter]);
        }
        return;
      }
      const menuOpen = document.querySelector('#menubar .menu.open');
      if (menuOpen && !e.ctrlKey && !e.altKey) {
        if (menuKey(menuOpen, e)) e.preventDefault();
        return;
      }
      if (e.altKey && !e.ctrlKey && e.key.length === 1) {
        const menu = [...document.querySelectorAll('#menubar .menu')].find(m => accelerator(m.querySelector('.title')) === e.key.toLowerCase());
        if (menu) {
          e.preventDefault();
          openMenu(menu);
          menu.querySelector('.item').classList.add('active');
        }
        return;
      }
      // The board's keys move the keyboard's frame and release the buttons there; which of them
      // count is the game's to decide.
      if (boardKeys.has(e.key)) {
        const modified = e.shiftKey || e.ctrlKey || e.altKey || e.metaKey;
        if (!modified) e.preventDefault();
        push(['board', e.key, modified ? 1 : 0, e.repeat ? 1 : 0]);
        return;
      }
      const key = (e.ctrlKey ? 'Ctrl+' : '') + (e.key.length === 1 ? e.key.toUpperCase() : e.key);
      if (shortcutKeys.has(key)) {
        e.preventDefault();
        closeMenus();
        push(['key', key]);
      } else if (key === 'Escape') {
        closeMenus();
      }
    });
    // A change of a box's text field, for the game to keep to its rules (an input method's
    // text once it is complete).
    document.addEventListener('input', e => {
      if (e.target.closest('dialog[open]') && !e.isComposing) push(['edit', e.target.id]);
    });
    document.addEventListener('compositionend', e => {
      if (e.target.closest('dialog[open]')) push(['edit', e.target.id]);
    });
    // Esc in a box: its cancelling answer, or nothing in a box that has none.
    document.addEventListener('cancel', e => {
      e.preventDefault();
      if (e.target.dataset.cancel) push(['answer', e.target.dataset.cancel]);
    }, true);
    document.addEventListener('click', e => {
      const answer = e.target.closest('[data-answer]');
      if (answer) { push(['answer', answer.dataset.answer]); return; }
      const title = e.target.closest('#menubar .title');
      if (title) {
        startAudio();
        const menu = title.parentElement, wasOpen = menu.classList.contains('open');
        closeMenus();
        if (!wasOpen) menu.classList.add('open');
        return;
      }
      // The game decides whether the item runs and closes the menu then.
      const item = e.target.closest('#menubar .item');
      if (item) {
        push(['command', item.id]);
        return;
      }
      if (!e.target.closest('#menubar')) closeMenus();
    });
    document.getElementById('menubar').addEventListener('pointerover', e => {
      // With one menu open, pointing at another title opens that one instead; a tap on it opens
      // it through its click.
      if (e.pointerType !== 'mouse') return;
      const title = e.target.closest('.title');
      if (title && document.querySelector('#menubar .menu.open') && !title.parentElement.classList.contains('open')) {
        closeMenus();
        title.parentElement.classList.add('open');
      }
    });
  }

  // On a screen too small for the window the whole game, menu bar and boxes, is shown scaled
  // down to fit, keeping its proportions; larger screens show it at its own size.
  function fit() {
    const game = document.getElementById('game');
    const root = document.documentElement;
    const width = game.offsetWidth, height = game.offsetHeight;
    const room = [root.clientWidth, window.innerHeight];
    const margin = 16;
    let scale = 1;
    if (width + 2 * margin > room[0] || height + 2 * margin > room[1])
      scale = Math.min(1, room[0] / width, room[1] / height);
    game.style.margin = scale < 1 ? '0' : '';
    // A screen wider than the scaled game, as a phone held sideways, shows it in the middle.
    game.style.marginLeft = scale < 1 ? `${Math.max(0, Math.floor((room[0] - width * scale) / 2))}px` : '';
    game.style.transform = scale < 1 ? `scale(${scale})` : '';
    // The transform leaves the layout's size; the margins give back what it took off.
    game.style.marginRight = scale < 1 ? `${-width * (1 - scale)}px` : '';
    game.style.marginBottom = scale < 1 ? `${-height * (1 - scale)}px` : '';
    // The boxes keep their own size unless the screen is smaller than the largest of them.
    const boxScale = Math.min(1, room[0] / 540, room[1] / 500);
    root.style.setProperty('--box-scale', String(boxScale));
    root.classList.toggle('small', boxScale < 1);
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', fit);
  else fit();
  window.addEventListener('resize', fit);

  return {
    strip: strip,
    stripScale: fine ? 2 : 1,
    stripReady: stripReady,
    listen: listen,
    push: push,
    closeMenus: closeMenus,
    // The next queued event as tab-separated fields, or 'timeout' after `ms` (never when ms < 0).
    next: function (ms) {
      if (queue.length) return Promise.resolve(queue.shift());
      // The game waits for the player for the first time: what would have held up its start may begin.
      if (!idle) { idle = true; document.dispatchEvent(new Event('kugelwirr-idle')); }
      return new Promise(resolve => {
        let timer = null;
        wake = () => { if (timer !== null) clearTimeout(timer); resolve(queue.shift()); };
        if (ms >= 0) timer = setTimeout(() => { wake = null; resolve('timeout'); }, ms);
      });
    },
    play: function (name) {
      if (!audio || !buffers[name]) return;
      const pending = buffers[name];
      if (playing) { try { playing.stop(); } catch (e) {} playing = null; }
      const token = {};
      playing = token;
      pending.then(buffer => {
        if (!buffer || playing !== token) return;
        const source = audio.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.destination);
        // A sound still being decoded starts late rather than not at all.
        source.start();
        playing = source;
      });
    },
    // "Highscore speichern…": the game's bytes as a download.
    download: function (name, bytes) {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    },
    // "Highscore laden…": only the first `limit` bytes of the chosen file are read; they reach
    // the game as hex digits, a failure as the browser's name for it.
    chooseFile: function (limit) {
      let input = document.getElementById('TableFile');
      if (!input) {
        input = document.createElement('input');
        input.type = 'file';
        input.id = 'TableFile';
        input.hidden = true;
        input.addEventListener('change', () => {
          const file = input.files[0];
          if (!file) return;
          file.slice(0, limit).arrayBuffer().then(buffer => {
            push(['file', 'ok', Array.from(new Uint8Array(buffer), b => b.toString(16).padStart(2, '0')).join('')]);
          }, error => push(['file', (error && error.name) || 'Error']));
          // The same file chosen again is a change too.
          input.value = '';
        });
        document.body.appendChild(input);
      }
      input.click();
    },
    stopSound: function () { if (playing && playing.stop) { try { playing.stop(); } catch (e) {} } playing = null; },
  };
})();
