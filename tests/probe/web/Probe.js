// The web probe's side in the page: pixels copied out, the page's dialogs and message boxes read
// and watched, and a user's input sent through the browser's own input handling (the test page
// hands it to the browser: trusted events with their default actions).
Module.probe = (function () {
  'use strict';

  // RGBA bytes to 0x00RRGGBB pixels at heap[at...].
  function copyPixels(data, heap, at) {
    for (let i = 0, n = data.length / 4; i < n; ++i)
      heap[at + i] = (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
  }

  // --- input ---------------------------------------------------------------------------------
  // Virtual-key codes as keys of the browser: [key, code].
  const Keys = { 0x09: ['Tab', 'Tab'], 0x0D: ['Enter', 'Enter'], 0x1B: ['Escape', 'Escape'], 0x20: [' ', 'Space'],
                 0x23: ['End', 'End'], 0x24: ['Home', 'Home'], 0x25: ['ArrowLeft', 'ArrowLeft'],
                 0x26: ['ArrowUp', 'ArrowUp'], 0x27: ['ArrowRight', 'ArrowRight'],
                 0x28: ['ArrowDown', 'ArrowDown'], 0x2E: ['Delete', 'Delete'] };
  const Shift = 1, Ctrl = 2, Keypad = 4;
  function ask(request) { return window.tovikRun.ask(request); }
  function key(vk, modifiers) {
    let [k, code] = Keys[vk] || [];
    if (!k && vk >= 0x41 && vk <= 0x5A) { k = String.fromCharCode(vk + 32); code = 'Key' + String.fromCharCode(vk); }
    if (!k && vk >= 0x70 && vk <= 0x87) { k = code = 'F' + (vk - 0x6F); }
    const keypad = vk === 0x0D && (modifiers & Keypad);
    const cdpModifiers = (modifiers & Shift ? 8 : 0) | (modifiers & Ctrl ? 2 : 0);
    const text = vk === 0x0D ? '\r' : (k.length === 1 && !(modifiers & Ctrl) ? k : undefined);
    return ask({ kind: 'key', key: k, code: keypad ? 'NumpadEnter' : code, windowsVirtualKeyCode: vk,
                 modifiers: cdpModifiers, location: keypad ? 3 : 0, text });
  }
  // A left click at a point of the page's (CSS pixels of the viewport).
  function click(x, y) { return ask({ kind: 'click', x, y }); }
  function clickElement(e) {
    const r = e.getBoundingClientRect();
    return click(r.left + Math.floor(r.width / 2), r.top + Math.floor(r.height / 2));
  }
  // One stroke of a key as the keyboard gives it (CDP's modifier bits held), or its release.
  const Strokes = { 0x08: ['Backspace', 'Backspace'], 0x10: ['Shift', 'ShiftLeft'], 0x11: ['Control', 'ControlLeft'],
                    0x12: ['Alt', 'AltLeft'], 0x2D: ['Insert', 'Insert'], 0xBB: ['=', 'Equal'], 0xBD: ['-', 'Minus'] };
  function stroke(vk, up, cdpModifiers, autoRepeat) {
    let [k, code] = Keys[vk] || Strokes[vk] || [];
    if (!k && vk >= 0x41 && vk <= 0x5A) { k = String.fromCharCode(vk + 32); code = 'Key' + String.fromCharCode(vk); }
    if (!k && vk >= 0x30 && vk <= 0x39) { k = String.fromCharCode(vk); code = 'Digit' + k; }
    if (!k && vk >= 0x70 && vk <= 0x87) { k = code = 'F' + (vk - 0x6F); }
    const text = vk === 0x0D ? '\r' : (k.length === 1 && !(cdpModifiers & 3) ? k : undefined);
    return ask({ kind: 'stroke', type: up ? 'keyUp' : text ? 'keyDown' : 'rawKeyDown', key: k, code,
                 windowsVirtualKeyCode: vk, modifiers: cdpModifiers, location: 0, autoRepeat: !!autoRepeat, text: up ? undefined : text });
  }
  function insertText(text) { return ask({ kind: 'text', text }); }
  function paste(text) { return ask({ kind: 'paste', text }); }
  // A part of the page as it is shown, as RGBA bytes.
  async function shot(x, y, width, height) {
    const png = await ask({ kind: 'shot', x, y, width, height });
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                                          { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const ctx = canvas.getContext('2d');
    ctx.drawImage(image, 0, 0);
    return ctx.getImageData(0, 0, width, height).data;
  }

  // --- the page's dialogs --------------------------------------------------------------------
  function dialog(serial) { return document.querySelector('.window.dialog[data-serial="' + serial + '"]'); }
  function client(serial) { const d = dialog(serial); return d && d.querySelector('.dialog-client'); }
  function controls(serial) { const c = client(serial); return c ? [...c.children] : []; }
  function control(serial, id) { return controls(serial).find((c) => +c.dataset.id === id); }
  function focusable(c) { return c.querySelector('input') || c; }
  function focus(serial) {
    const c = controls(serial).find((c) => c === document.activeElement || c.contains(document.activeElement));
    return c ? +c.dataset.id : 0;
  }
  const Kinds = [['edit', 1], ['static', 2], ['group-box', 3], ['radio', 4], ['push-button', 5], ['icon', 6]];
  function describe(c) {
    const kind = (Kinds.find(([name]) => c.classList.contains(name)) || [null, 7])[1];
    return { id: +c.dataset.id, kind, left: c.offsetLeft, top: c.offsetTop, right: c.offsetLeft + c.offsetWidth,
             bottom: c.offsetTop + c.offsetHeight, text: kind === 6 ? '' : c.tagName === 'INPUT' ? c.value : c.dataset.text,
             tabStop: focusable(c).tabIndex === 0, visible: !c.hidden, centred: c.classList.contains('centre') };
  }
  function ownerCaption(serial) {
    // Placed over the dialog under it, or else the frame.
    const under = dialog(serial - 1) || document.querySelector('.frame');
    const caption = under && under.querySelector('.caption-text');
    return caption ? caption.textContent : '';
  }
  function font(serial) {
    const style = getComputedStyle(client(serial));
    return { css: style.fontSize + ' ' + style.fontFamily, family: style.fontFamily.split(',')[0].trim().replace(/^"|"$/g, ''),
             px: parseFloat(style.fontSize) };
  }
  const measurer = document.createElement('canvas').getContext('2d');
  function measure(css, text) {
    measurer.font = css;
    const m = measurer.measureText(text);
    return [Math.round(m.width), Math.round(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent)];
  }

  // --- message boxes -------------------------------------------------------------------------
  // Watchers record each message box (its text, caption and owner's caption) from the page's
  // notice of the new window, which comes before any input can close it: every watcher alive
  // records it, whichever of them closes it. From their timers they close each box with its OK
  // button; the closers also count and cancel the program's dialogs with Esc.
  const watchers = new Map();
  let nextWatcher = 1;
  const closing = new WeakSet();  // a box one watcher closes, which no other clicks into
  function shownMessage(box) {
    const layer = box.parentNode;
    let under = layer.previousElementSibling;
    while (under && !under.classList.contains('modal-layer')) under = under.previousElementSibling;
    const owner = (under && under.querySelector('.window')) || document.querySelector('.frame');
    const caption = (e) => { const c = e && e.querySelector('.caption-text'); return c ? c.textContent : ''; };
    return { text: box.querySelector('.message-text').textContent, caption: caption(box), owner: caption(owner),
             icon: box.querySelector('.message-icon') ? 2 : 0 };
  }
  function watch(closeDialogs) {
    const id = nextWatcher++;
    const w = { shown: [], dialogs: 0, busy: false, seen: new WeakSet() };
    const recordOpened = () => {
      for (const win of document.querySelectorAll('.modal-layer > .window')) {
        if (w.seen.has(win)) continue;
        w.seen.add(win);
        if (win.classList.contains('message-box')) {
          w.shown.push(shownMessage(win));
          if (closeDialogs) w.dialogs++;
        } else if (closeDialogs && win.classList.contains('dialog')) {
          w.dialogs++;
        }
      }
    };
    w.opened = new MutationObserver(recordOpened);
    w.opened.observe(document.body, { childList: true, subtree: true });
    recordOpened();
    w.timer = setInterval(async () => {
      if (w.busy) return;
      w.busy = true;
      for (const win of document.querySelectorAll('.modal-layer > .window')) {
        if (win.classList.contains('message-box')) {
          const ok = win.querySelector('.push-button');
          if (ok && !closing.has(win)) { closing.add(win); await clickElement(ok); }
        } else if (closeDialogs && win.classList.contains('dialog') && !win.probeCancelled) {
          win.probeCancelled = true;
          await key(0x1B, 0);
        }
      }
      w.busy = false;
    }, 10);
    // The browser's file chooser is the Open dialog here (headless Chromium may cancel it at once
    // itself): each one counted, and cancelled as its own cancel does.
    if (closeDialogs) {
      w.choosers = new MutationObserver((changes) => {
        for (const c of changes)
          for (const n of c.addedNodes)
            if (n.classList && n.classList.contains('file-chooser')) { w.dialogs++; n.dispatchEvent(new Event('cancel')); }
      });
      w.choosers.observe(document.body, { childList: true, subtree: true });
    }
    watchers.set(id, w);
    return id;
  }
  function unwatch(id) {
    const w = watchers.get(id);
    clearInterval(w.timer);
    w.opened.disconnect();
    if (w.choosers) w.choosers.disconnect();
    watchers.delete(id);
  }

  return { copyPixels, key, stroke, click, clickElement, insertText, paste, shot, dialog, client, controls, control, focusable,
           focus, describe, ownerCaption, font, measure, watch, unwatch, watchers };
})();
