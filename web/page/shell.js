// The browser's side of the game: it queues the page's input for the game's C++ loop, keeps the
// menus open and shut, and plays sounds through Web Audio. No rule of the game lives here.
Module['kw'] = (function () {
  // The digit strip loads while the game's code compiles; the displays wait for it. The set
  // follows the screen's pixel ratio, also when it changes (browser zoom, another screen).
  function loadStrip(fine) {
    const strip = new Image();
    strip.src = fine ? 'pictures/digits@2x.png' : 'pictures/digits.png';
    return strip.decode().catch(() => {}).then(() => strip);
  }
  const fine = window.devicePixelRatio > 1;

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

  // Audio starts on the first click or key, when the browser lets sound start at all. The game's
  // code makes the five sounds itself, the very samples of the desktop's WAV files at their rate:
  // one at a time in the idle moments of its waits for the player, the likeliest first, or at once
  // when one is played before its turn.
  let audio = null, playing = null;
  const buffers = {};
  const soundOrder = ['MOVE', 'INVALID', 'POINTS', 'VICTORY', 'LOOSEGAME'];
  const soundWanted = name => audio !== null && !(name in buffers);
  const whenIdle = window.requestIdleCallback
    ? f => { const id = window.requestIdleCallback(f, { timeout: 1000 }); return () => window.cancelIdleCallback(id); }
    : f => { const id = setTimeout(f, 50); return () => clearTimeout(id); };
  function startAudio() {
    if (audio) { if (audio.state === 'suspended') audio.resume(); return; }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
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
        // As on the desktop, Return presses the button that has the focus, elsewhere in the box
        // (the name field) its default button; Space presses the focused button by itself. Esc
        // gives the box's cancelling answer. A box without such buttons ignores both keys.
        if (e.key === 'Enter') {
          e.preventDefault();
          const focused = document.activeElement;
          const button = focused && open.contains(focused) ? focused.closest('button[data-answer]') : null;
          if (button) push(['answer', button.dataset.answer]);
          else if (open.dataset.enter) push(['answer', open.dataset.enter]);
        } else if (e.key === 'Escape') {
          e.preventDefault();
          if (open.dataset.cancel) push(['answer', open.dataset.cancel]);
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
    // The browser's own way to close a box (a phone's back gesture): its cancelling answer, or
    // nothing in a box that has none. Where the browser closes it regardless, it opens again
    // until the game has its answer.
    document.addEventListener('cancel', e => {
      e.preventDefault();
      if (e.target.dataset.cancel) push(['answer', e.target.dataset.cancel]);
    }, true);
    document.addEventListener('close', e => {
      const box = e.target;
      if (box.tagName === 'DIALOG' && box.isConnected && !box.open) { box.showModal(); placeBox(box); }
    }, true);
    // Leaving the page (reload, back, another address, closing the tab) while a game runs asks
    // first, with the browser's own question.
    window.addEventListener('beforeunload', e => {
      if (!api.gameRunning) return;
      e.preventDefault();
      e.returnValue = '';
    });
    watchPixelRatio();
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

  const coarse = () => window.matchMedia('(pointer: coarse)').matches;
  // The game in the middle of the window. Where the window is smaller than the client area, the
  // client area is shown scaled down to fit, keeping its proportions; the menu bar above it keeps
  // its own size, one a finger can hit on a phone.
  function fit() {
    const game = document.getElementById('game'), f = form();
    if (!f || !game) return;
    const root = document.documentElement;
    const room = [root.clientWidth, root.clientHeight];
    const bar = document.getElementById('menubar').offsetHeight;
    const width = f.offsetWidth, height = f.offsetHeight;
    const scale = Math.min(1, room[0] / width, (room[1] - bar) / height);
    const shown = [Math.floor(width * scale), Math.floor(bar + height * scale)];
    game.style.width = `${shown[0]}px`;
    game.style.height = `${shown[1]}px`;
    game.style.left = `${Math.max(0, Math.floor((room[0] - shown[0]) / 2))}px`;
    game.style.top = `${Math.max(0, Math.floor((room[1] - shown[1]) / 2))}px`;
    f.style.transform = scale < 1 ? `scale(${scale})` : '';
    for (const box of document.querySelectorAll('dialog[open]')) placeBox(box);
  }
  // A box in the middle of the game, as the desktop centres its boxes on the main window, kept
  // inside the window and scaled down only where the window is smaller than the box. On a phone
  // its buttons are at least a fingertip high.
  function placeBox(box) {
    if (!box || !box.isConnected) return;
    const root = document.documentElement;
    const room = [root.clientWidth, root.clientHeight];
    const game = document.getElementById('game');
    const area = game && !game.hidden ? game.getBoundingClientRect() : { left: 0, top: 0, width: room[0], height: room[1] };
    box.style.transform = '';
    let scale = 1;
    for (let round = 0; round < 3; round++) {
      box.style.setProperty('--box-scale', String(scale));
      fingerButtons(box, scale);
      const next = Math.min(1, room[0] / box.offsetWidth, room[1] / box.offsetHeight);
      if (next === scale) break;
      scale = next;
    }
    const w = box.offsetWidth * scale, h = box.offsetHeight * scale;
    const clamp = (v, most) => Math.max(0, Math.min(v, most));
    box.style.left = `${Math.round(clamp(area.left + area.width / 2 - w / 2, room[0] - w))}px`;
    box.style.top = `${Math.round(clamp(area.top + area.height / 2 - h / 2, room[1] - h))}px`;
    box.style.transform = scale < 1 ? `scale(${scale})` : '';
  }
  // The flat buttons of the desktop's own dialogs keep their look and place, but on a phone they
  // take a fingertip's height around their middle, inside the dialog.
  function fingerButtons(box, scale) {
    for (const b of box.querySelectorAll('.speed')) {
      if (!b.dataset.top) { b.dataset.top = parseInt(b.style.top); b.dataset.height = parseInt(b.style.height); }
      const top = Number(b.dataset.top), height = Number(b.dataset.height);
      const tall = coarse() ? Math.max(height, Math.ceil(44 / scale)) : height;
      let inClient = 0;
      for (let e = b.parentElement; e && !e.classList.contains('client'); e = e.parentElement) inClient += e.offsetTop;
      const client = b.closest('.client');
      const most = client ? client.offsetHeight - inClient - tall : top;
      b.style.top = `${Math.min(top - Math.floor((tall - height) / 2), most)}px`;
      b.style.height = `${tall}px`;
    }
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', fit);
  else fit();
  window.addEventListener('resize', fit);
  // A touch screen attached or detached changes the menu bar's height.
  window.matchMedia('(pointer: coarse)').addEventListener('change', fit);

  // A change of the pixel ratio (browser zoom, a window moved to another screen): the digit strip
  // of the new ratio's set, the pictures' sets chosen anew, and the game redraws its canvases.
  let ratioSeen = window.devicePixelRatio;
  function ratioChanged() {
    const ratio = window.devicePixelRatio;
    if (ratio === ratioSeen) return;
    ratioSeen = ratio;
    watchPixelRatio();
    const fine = ratio > 1;
    const ready = fine === (api.stripScale === 2) ? Promise.resolve() : loadStrip(fine).then(strip => {
      api.strip = strip;
      api.stripScale = fine ? 2 : 1;
    });
    for (const img of document.querySelectorAll('img[srcset]')) pickSet(img);
    ready.then(() => { fit(); push(['ratio']); });
  }
  // A picture's set for the present ratio. At a ratio of 1 the browser would go on showing a
  // finer picture it holds, scaled down and soft; offered only the first set, it shows that one
  // pixel for pixel.
  function pickSet(img) {
    const full = img.dataset.srcset || img.getAttribute('srcset');
    if (!full) return;
    img.dataset.srcset = full;
    const set = window.devicePixelRatio > 1 ? full : full.split(',')[0];
    if (img.getAttribute('srcset') !== set) img.setAttribute('srcset', set);
  }
  function watchPixelRatio() {
    window.matchMedia(`(resolution: ${ratioSeen}dppx)`).addEventListener('change', ratioChanged, { once: true });
  }
  window.addEventListener('resize', ratioChanged);

  // A tab's copy of localStorage may lag behind another tab's write by a few milliseconds, longer
  // than the lock takes to pass between them. So the table as last kept under the lock is noted
  // in IndexedDB, which every tab reads fresh, with the values it replaced: a tab that holds the
  // lock and still sees one of those catches up first. A value never kept under the lock (an
  // older copy of the game, a player's own change) is taken as it stands.
  const tableKey = 'kugelwirr/Highscore.hsf';
  let tableRelease = null, notes = null, seenAtLock = null;
  function noteStore() {
    if (!notes) notes = new Promise(resolve => {
      try {
        const request = indexedDB.open('kugelwirr', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('kept');
        request.onsuccess = () => resolve(request.result);
        request.onerror = request.onblocked = () => resolve(null);
      } catch (e) { resolve(null); }
    });
    return notes;
  }
  function noteOf(db, write) {
    return new Promise((resolve, reject) => {
      const t = db.transaction('kept', write ? 'readwrite' : 'readonly');
      const store = t.objectStore('kept');
      const request = write ? store.put(write, tableKey) : store.get(tableKey);
      t.oncomplete = () => resolve(request.result);
      t.onerror = t.onabort = () => reject(t.error);
    });
  }
  async function catchUp() {
    const db = await noteStore();
    if (!db) return;
    const note = await noteOf(db);
    const seen = localStorage.getItem(tableKey);
    seenAtLock = seen;
    if (note && note.text !== seen && note.replaced.includes(seen)) {
      localStorage.setItem(tableKey, note.text);
      seenAtLock = note.text;
    }
  }
  async function recordKept() {
    const db = await noteStore();
    if (!db) return;
    const note = await noteOf(db);
    const now = localStorage.getItem(tableKey);
    if (note && note.text === now) return;
    const earlier = note ? [...note.replaced, note.text] : [];
    earlier.push(seenAtLock);
    const replaced = earlier.filter((t, i) => t !== now && earlier.lastIndexOf(t) === i).slice(-8);
    await noteOf(db, { text: now, replaced });
  }
  const api = {
    strip: null,
    stripScale: fine ? 2 : 1,
    stripReady: loadStrip(fine).then(strip => { api.strip = strip; return strip; }),
    gameRunning: false,
    placeBox: placeBox,
    pickSet: pickSet,
    listen: listen,
    push: push,
    closeMenus: closeMenus,
    // The next queued event as tab-separated fields, or 'timeout' after `ms` (never when ms < 0).
    next: function (ms) {
      if (queue.length) return Promise.resolve(queue.shift());
      // The game waits for the player for the first time: what would have held up its start may begin.
      if (!idle) { idle = true; document.dispatchEvent(new Event('kugelwirr-idle')); }
      return new Promise(resolve => {
        let timer = null, cancelIdle = null;
        const done = fields => {
          wake = null;
          if (timer !== null) clearTimeout(timer);
          if (cancelIdle) cancelIdle();
          resolve(fields);
        };
        wake = () => done(queue.shift());
        if (ms >= 0) timer = setTimeout(() => done('timeout'), ms);
        // Nothing to do for the player: time for the game to make a sound still missing.
        const missing = soundOrder.find(soundWanted);
        if (missing && ms !== 0) cancelIdle = whenIdle(() => { cancelIdle = null; done('sound\t' + missing); });
      });
    },
    soundWanted: soundWanted,
    // The game's samples of a sound (8 bits, 128 the zero line), read at once; null for none.
    soundMade: function (name, samples, rate) {
      let buffer = null;
      if (samples && samples.length) {
        try {
          buffer = audio.createBuffer(1, samples.length, rate);
          const channel = buffer.getChannelData(0);
          for (let i = 0; i < samples.length; ++i) channel[i] = (samples[i] - 128) / 128;
        } catch (e) {
          buffer = null;
        }
      }
      buffers[name] = buffer;
    },
    // A new sound cuts off the one still playing.
    play: function (name) {
      const buffer = audio && buffers[name];
      if (!buffer) return;
      if (playing) { try { playing.stop(); } catch (e) {} }
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.start();
      playing = source;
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
    // The stored table held for this tab alone, across all tabs of the game in this browser;
    // resolves once it is held and this tab sees the table as last kept.
    lockTable: function () {
      return new Promise(granted => {
        const held = async () => {
          try { await catchUp(); } catch (e) {}
          granted();
          await new Promise(release => { tableRelease = release; });
          try { await recordKept(); } catch (e) {}
        };
        if (!navigator.locks) { held(); return; }
        navigator.locks.request(tableKey, held).catch(() => granted());
      });
    },
    unlockTable: function () {
      const release = tableRelease;
      tableRelease = null;
      if (release) release();
    },
    stopSound: function () { if (playing && playing.stop) { try { playing.stop(); } catch (e) {} } playing = null; },
  };
  return api;
})();
