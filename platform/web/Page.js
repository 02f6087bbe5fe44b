// The browser's side of the web backend: the frame as the page, its menu and accelerators, the
// view's canvas, modal dialogs and message boxes in the DOM, and one queue of the page's events
// that the program's message loop takes out one at a time (platform/web/Bridge.cpp calls these).
// Coordinates from the program are the view's logical pixels; the canvas has the device's.
Module.tovik = (function () {
  'use strict';

  const EventKind = { Paint: 1, KeyDown: 2, LButtonDown: 3, Command: 4, Close: 5, DialogCommand: 6, Timer: 7 };
  // The framework's message box and dialog commands.
  const IDOK = 1, IDCANCEL = 2;
  const FaceOf = { 'ＭＳ 明朝': '"Tovik Mincho"', 'ＭＳ Ｐゴシック': '"Tovik PGothic"' };
  // The faces' typographic ascent as a share of the em (both 1802 / 2048): a text cell is one em
  // tall, its top at the cell's y, as the desktop builds lay it out.
  const AscentPerEm = 1802 / 2048;

  const queue = [];
  let wake = null;
  function post(kind, target, a, b) {
    queue.push({ kind, target, a: a | 0, b: b | 0 });
    // A test that sets Module.tovik.commandsSeen to an array sees every command handed on.
    const seen = Module.tovik && Module.tovik.commandsSeen;
    if (kind === EventKind.Command && seen) seen.push(a | 0);
    if (wake) { const w = wake; wake = null; w(); }
  }
  async function next() {
    while (!queue.length) await new Promise((resolve) => { wake = resolve; });
    return queue.shift();
  }
  // A timer's event waits in the queue until it is taken out, and no second one joins it meanwhile,
  // as the system's timer messages do.
  const timers = new Map();
  function setTimer(id, ms) {
    killTimer(id);
    timers.set(id, setInterval(() => {
      if (!queue.some((e) => e.kind === EventKind.Timer && e.a === id)) post(EventKind.Timer, 0, id);
    }, ms));
  }
  function killTimer(id) {
    clearInterval(timers.get(id));
    timers.delete(id);
    const at = queue.findIndex((e) => e.kind === EventKind.Timer && e.a === id);
    if (at >= 0) queue.splice(at, 1);
  }

  let root = null;
  function el(tag, className, parent) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (parent) parent.appendChild(e);
    return e;
  }
  function pageRoot() {
    if (!root) {
      root = document.getElementById('tovik') || el('div', null, document.body);
      root.id = 'tovik';
    }
    return root;
  }

  // A text with mnemonics: "&&" shows one "&", a single "&" underlines the next character.
  function parseMnemonic(text) {
    let shown = '', key = '', at = -1;
    for (let i = 0; i < text.length; ++i) {
      if (text[i] !== '&') { shown += text[i]; continue; }
      if (++i === text.length) break;
      if (text[i] !== '&' && at < 0) { at = shown.length; key = text[i].toUpperCase(); }
      shown += text[i];
    }
    return { shown, key, at };
  }
  function mnemonicLabel(parent, text) {
    const m = parseMnemonic(text);
    if (m.at < 0) { parent.textContent = m.shown; return m; }
    parent.append(m.shown.slice(0, m.at));
    el('u', null, parent).textContent = m.shown[m.at];
    parent.append(m.shown.slice(m.at + 1));
    return m;
  }

  // --- canvases: the view's (id 1) and the bitmaps' ---------------------------------------------
  const canvases = new Map();
  let nextCanvasId = 1;
  function addCanvas(canvas, ratio) {
    const id = nextCanvasId++;
    canvases.set(id, { canvas, ctx: canvas.getContext('2d'), ratio });
    return id;
  }
  function dev(c, r) { return Math.floor(c * r + 0.5); }
  function cssColour(c) {
    return 'rgb(' + (c & 255) + ',' + ((c >> 8) & 255) + ',' + ((c >> 16) & 255) + ')';
  }
  function cssFont(face, px, r) {
    return (px * r) + 'px ' + (FaceOf[face] || '"Tovik PGothic"') + ', serif';
  }

  // --- the frame --------------------------------------------------------------------------------
  const frame = { el: null, caption: null, title: '', menubar: null, popups: [], accelerators: [],
                  view: null, viewId: 0, clientWidth: 0, clientHeight: 0, openMenu: -1, minimized: false };
  let modalDepth = 0;
  let ended = false;

  function createFrame(title, cx, cy, style, iconUrl) {
    const page = pageRoot();
    page.textContent = '';
    frame.el = el('div', 'frame', page);
    frame.el.style.width = cx + 'px';
    frame.el.style.height = cy + 'px';
    const bar = el('div', 'caption', frame.el);
    if (iconUrl) {
      el('img', 'caption-icon', bar).src = iconUrl;
      const link = el('link', null, document.head);
      link.rel = 'icon';
      link.href = iconUrl;
    }
    frame.caption = el('span', 'caption-text', bar);
    setCaption(title);
    const buttons = el('span', 'caption-buttons', bar);
    if (style & 0x00020000) {  // WS_MINIMIZEBOX
      const min = el('button', 'caption-button minimize', buttons);
      min.title = '最小化';
      min.tabIndex = -1;
      min.addEventListener('click', () => { if (!modalDepth) setMinimized(!frame.minimized); });
    }
    if (style & 0x00080000) {  // WS_SYSMENU: the close box
      const close = el('button', 'caption-button close', buttons);
      close.title = '閉じる';
      close.tabIndex = -1;
      close.addEventListener('click', () => { if (!modalDepth) post(EventKind.Close, 0); });
    }
    frame.menubar = el('div', 'menubar', frame.el);
    frame.menubar.setAttribute('role', 'menubar');
    frame.view = el('canvas', 'view', frame.el);
    frame.view.tabIndex = 0;
    frame.viewId = addCanvas(frame.view, 1);
    installInput();
    return frame.viewId;
  }

  // The frame's window goes with the program's frame object; a new frame starts a new mirror.
  function destroyFrame() {
    if (!frame.el) return;
    frame.el.remove();
    canvases.delete(frame.viewId);
    Object.assign(frame, { el: null, caption: null, menubar: null, popups: [], accelerators: [], view: null, viewId: 0,
                           openMenu: -1, minimized: false });
    mirror.root = null;
    mirror.items = [];
  }

  function setCaption(text) {
    frame.title = text;
    document.title = text;
    if (frame.caption) frame.caption.textContent = text;
  }

  function setMinimized(minimized) {
    frame.minimized = minimized;
    frame.el.classList.toggle('minimized', minimized);
    if (!minimized) { post(EventKind.Paint, frame.viewId); frame.view.focus(); }
  }

  function addMenuPopup(text) {
    const index = frame.popups.length;
    const button = el('button', 'menu-title', frame.menubar);
    button.tabIndex = -1;
    const m = mnemonicLabel(button, text);
    const list = el('div', 'menu-popup', frame.menubar);
    list.setAttribute('role', 'menu');
    list.hidden = true;
    frame.popups.push({ button, list, key: m.key, items: [] });
    button.addEventListener('mousedown', (e) => {
      e.preventDefault();
      if (modalDepth) return;
      frame.openMenu === index ? closeMenu() : openMenu(index);
    });
    button.addEventListener('mouseenter', () => { if (frame.openMenu >= 0 && frame.openMenu !== index) openMenu(index); });
    return index;
  }

  function addMenuItem(popupIndex, text, id) {
    const popup = frame.popups[popupIndex];
    if (text === null) { el('div', 'menu-separator', popup.list); return; }
    const item = el('button', 'menu-item', popup.list);
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    item.dataset.id = id;  // the command, as the system's menu holds it
    const m = mnemonicLabel(item, text);
    popup.items.push({ item, key: m.key, id });
    item.addEventListener('mouseup', () => chooseItem(id));
    item.addEventListener('mouseenter', () => item.focus());
  }

  function openMenu(index) {
    closeMenu();
    const popup = frame.popups[index];
    frame.openMenu = index;
    popup.button.classList.add('open');
    popup.list.hidden = false;
    popup.list.style.left = popup.button.offsetLeft + 'px';
    if (popup.items.length) popup.items[0].item.focus();
  }
  function closeMenu() {
    if (frame.openMenu < 0) return;
    const popup = frame.popups[frame.openMenu];
    popup.button.classList.remove('open');
    popup.list.hidden = true;
    frame.openMenu = -1;
    frame.view.focus();
  }
  function chooseItem(id) {
    closeMenu();
    post(EventKind.Command, 0, id);
  }

  function addAccelerator(flags, key, command) { frame.accelerators.push({ flags, key, command }); }

  // --- keys -------------------------------------------------------------------------------------
  const CodeKeys = {
    Backspace: 0x08, Tab: 0x09, Enter: 0x0D, NumpadEnter: 0x0D, ShiftLeft: 0x10, ShiftRight: 0x10,
    ControlLeft: 0x11, ControlRight: 0x11, Pause: 0x13, CapsLock: 0x14, Escape: 0x1B, Space: 0x20,
    PageUp: 0x21, PageDown: 0x22, End: 0x23, Home: 0x24, ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27,
    ArrowDown: 0x28, PrintScreen: 0x2C, Insert: 0x2D, Delete: 0x2E, MetaLeft: 0x5B, MetaRight: 0x5C,
    ContextMenu: 0x5D, NumpadMultiply: 0x6A, NumpadAdd: 0x6B, NumpadSubtract: 0x6D, NumpadDecimal: 0x6E,
    NumpadDivide: 0x6F, NumLock: 0x90, ScrollLock: 0x91, Semicolon: 0xBA, Equal: 0xBB, Comma: 0xBC,
    Minus: 0xBD, Period: 0xBE, Slash: 0xBF, Backquote: 0xC0, BracketLeft: 0xDB, Backslash: 0xDC,
    IntlYen: 0xDC, BracketRight: 0xDD, Quote: 0xDE, IntlRo: 0xE2, Convert: 0x1C, NonConvert: 0x1D,
    KanaMode: 0x15, Lang1: 0x15, Lang2: 0x19,
  };
  // The Windows virtual-key code of a key (by its place on the keyboard); 0xFF for one without.
  function virtualKey(e) {
    const code = e.code || '';
    let m = /^Key([A-Z])$/.exec(code);
    if (m) return m[1].charCodeAt(0);
    if ((m = /^Digit([0-9])$/.exec(code))) return 0x30 + +m[1];
    if ((m = /^Numpad([0-9])$/.exec(code))) return 0x60 + +m[1];
    if ((m = /^F([0-9]+)$/.exec(code)) && +m[1] >= 1 && +m[1] <= 24) return 0x6F + +m[1];
    return CodeKeys[code] || 0xFF;
  }
  function accelerator(e, vk) {
    const held = (e.shiftKey ? 0x04 : 0) | (e.ctrlKey ? 0x08 : 0) | (e.altKey ? 0x10 : 0);
    for (const a of frame.accelerators)
      if (a.key === vk && (a.flags & 0x1C) === held) return a.command;
    return 0;
  }

  function menuKey(e) {
    const popup = frame.popups[frame.openMenu];
    const items = popup.items;
    const at = items.findIndex((i) => i.item === document.activeElement);
    if (e.key === 'Escape') { closeMenu(); return; }
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      const step = e.key === 'ArrowDown' ? 1 : items.length - 1;
      items[(Math.max(at, 0) + (at < 0 ? 0 : step)) % items.length].item.focus();
      return;
    }
    if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      const n = frame.popups.length;
      openMenu((frame.openMenu + (e.key === 'ArrowRight' ? 1 : n - 1)) % n);
      return;
    }
    if (e.key === 'Enter' || e.key === ' ') { if (at >= 0) chooseItem(items[at].id); return; }
    const hit = items.find((i) => i.key && i.key === e.key.toUpperCase());
    if (hit) chooseItem(hit.id);
  }

  function onKeyDown(e) {
    if (ended || boxes.length) return;  // a message box takes its own keys
    if (modalDepth) { dialogKey(e); return; }
    if (frame.openMenu >= 0) { e.preventDefault(); menuKey(e); return; }
    if (frame.minimized) return;
    const vk = virtualKey(e);
    const command = accelerator(e, vk);
    if (command) { e.preventDefault(); post(EventKind.Command, 0, command); return; }
    // Keys held with Alt, Alt itself and F10 are the menu bar's, as system keys.
    if (e.altKey || e.code === 'F10' || e.key === 'Alt') {
      e.preventDefault();
      const popup = e.altKey ? frame.popups.findIndex((p) => p.key && p.key === (e.code || '').replace(/^Key/, '')) : -1;
      if (popup >= 0) openMenu(popup);
      return;
    }
    // The page's own keys (reload, zoom, developer tools) stay the browser's.
    if (/^F(5|11|12)$/.test(e.code) && !e.ctrlKey) return;
    e.preventDefault();
    post(EventKind.KeyDown, frame.viewId, vk);
  }

  function installInput() {
    document.addEventListener('keydown', onKeyDown, true);
    frame.view.addEventListener('mousedown', (e) => {
      if (e.button !== 0 || modalDepth || ended) return;
      e.preventDefault();
      // The second press of a double click is a double click, which the view leaves alone.
      if (e.detail > 1 && e.detail % 2 === 0) return;
      frame.view.focus();
      const r = frame.view.getBoundingClientRect();
      post(EventKind.LButtonDown, frame.viewId, Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top));
    });
    document.addEventListener('mousedown', (e) => {
      if (frame.openMenu >= 0 && !frame.menubar.contains(e.target)) closeMenu();
    });
    watchRatio();
  }

  // The canvas has the device's pixels, at any zoom and on any screen.
  function fitView() {
    const r = window.devicePixelRatio || 1;
    const c = canvases.get(frame.viewId);
    c.ratio = r;
    frame.view.style.width = frame.clientWidth + 'px';
    frame.view.style.height = frame.clientHeight + 'px';
    const w = Math.ceil(frame.clientWidth * r), h = Math.ceil(frame.clientHeight * r);
    if (frame.view.width !== w || frame.view.height !== h) {
      frame.view.width = w;
      frame.view.height = h;
      c.ctx.fillStyle = '#fff';
      c.ctx.fillRect(0, 0, w, h);
      return true;
    }
    return false;
  }
  function watchRatio() {
    const media = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    media.addEventListener('change', () => {
      if (fitView()) post(EventKind.Paint, frame.viewId);
      watchRatio();
    }, { once: true });
  }

  function showFrame(clientWidth, clientHeight) {
    frame.clientWidth = clientWidth;
    frame.clientHeight = clientHeight;
    fitView();
    frame.el.classList.add('shown');
    // Without scrolling it into view, the focus needs no layout before the first frame is drawn.
    frame.view.focus({ preventScroll: true });
  }

  // --- drawing ----------------------------------------------------------------------------------
  function rectangle(id, left, top, right, bottom, brush) {
    const c = canvases.get(id);
    if (!c) return;
    const r = c.ratio;
    const x0 = dev(left, r), y0 = dev(top, r), x1 = dev(right, r), y1 = dev(bottom, r);
    const pen = Math.max(1, Math.round(r));
    c.ctx.fillStyle = '#000';
    c.ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
    if (x1 - x0 > 2 * pen && y1 - y0 > 2 * pen) {
      c.ctx.fillStyle = cssColour(brush);
      c.ctx.fillRect(x0 + pen, y0 + pen, x1 - x0 - 2 * pen, y1 - y0 - 2 * pen);
    }
  }

  function textWidth(ctx, text, r) { return Math.round(ctx.measureText(text).width / r); }

  // One line with the top-left of its cell at (x, y); the cell filled first when opaque.
  function line(c, text, x, y, px, opaque, bk) {
    const r = c.ratio;
    if (opaque && text.length) {
      c.ctx.fillStyle = cssColour(bk);
      const x0 = dev(x, r), y0 = dev(y, r);
      c.ctx.fillRect(x0, y0, dev(x + textWidth(c.ctx, text, r), r) - x0, dev(y + px, r) - y0);
    }
    c.ctx.fillStyle = c.textFill;
    c.ctx.fillText(text, x * r, (y + px * AscentPerEm) * r);
  }

  function prepareText(c, face, px, colour) {
    c.ctx.font = cssFont(face, px, c.ratio);
    c.ctx.textBaseline = 'alphabetic';
    c.ctx.textAlign = 'left';
    c.textFill = cssColour(colour);
  }

  function textOut(id, x, y, text, face, px, colour, opaque, bk) {
    const c = canvases.get(id);
    if (!c) return;
    prepareText(c, face, px, colour);
    line(c, text, x, y, px, opaque, bk);
  }

  // Lines broken at line feeds only, from the top down, each centred when asked, all clipped to
  // the rectangle; the height of the text.
  function drawText(id, text, left, top, right, bottom, centre, face, px, colour, opaque, bk) {
    const c = canvases.get(id);
    const lines = text.split('\n').map((l) => parseMnemonic(l.replace(/\r$/, '')).shown);
    if (!c) return lines.length * px;
    const r = c.ratio;
    c.ctx.save();
    const x0 = dev(left, r), y0 = dev(top, r);
    c.ctx.beginPath();
    c.ctx.rect(x0, y0, dev(right, r) - x0, dev(bottom, r) - y0);
    c.ctx.clip();
    prepareText(c, face, px, colour);
    let y = top;
    for (const l of lines) {
      let x = left;
      if (centre) {
        // Rounded down for narrow and too-wide lines alike, so the odd pixel always falls on the
        // same side.
        const spare = right - left - textWidth(c.ctx, l, r);
        x += spare >= 0 ? Math.floor(spare / 2) : -Math.floor((-spare + 1) / 2);
      }
      if (y < bottom) line(c, l, x, y, px, opaque, bk);
      y += px;
    }
    c.ctx.restore();
    return y - top;
  }

  function createBitmap(width, height, rgba) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const id = addCanvas(canvas, 1);
    canvases.get(id).ctx.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    return id;
  }
  function deleteCanvas(id) { canvases.delete(id); }

  function bitBlt(to, x, y, width, height, from, sx, sy) {
    const t = canvases.get(to), f = canvases.get(from);
    if (!t || !f) return;
    // Only the part of the block that lies inside the source is copied.
    const left = Math.max(sx, 0), top = Math.max(sy, 0);
    const right = Math.min(sx + width, f.canvas.width), bottom = Math.min(sy + height, f.canvas.height);
    if (right <= left || bottom <= top) return;
    const dx = x + left - sx, dy = y + top - sy, r = t.ratio;
    const x0 = dev(dx, r), y0 = dev(dy, r);
    t.ctx.imageSmoothingEnabled = false;
    t.ctx.drawImage(f.canvas, left, top, right - left, bottom - top, x0, y0,
                    dev(dx + right - left, r) - x0, dev(dy + bottom - top, r) - y0);
  }

  // --- modal windows ----------------------------------------------------------------------------
  // The frame and whatever is under the topmost modal window take no input.
  const boxes = [];  // open message boxes, topmost last
  const dialogs = [];  // open dialogs, topmost last
  function layerUp(win) {
    for (const d of dialogs) d.el.inert = true;
    if (frame.el) frame.el.inert = true;
    el('div', 'modal-layer', pageRoot()).appendChild(win);
  }
  function layerDown(win) {
    win.parentNode.remove();
    const top = dialogs[dialogs.length - 1];
    if (top && !boxes.length) top.el.inert = false;
    if (frame.el && !dialogs.length && !boxes.length) { frame.el.inert = false; frame.view.focus(); }
  }
  function windowWithCaption(className, caption, onClose) {
    const win = el('div', 'window ' + className);
    const bar = el('div', 'caption', win);
    el('span', 'caption-text', bar).textContent = caption;
    const close = el('button', 'caption-button close', el('span', 'caption-buttons', bar));
    close.tabIndex = -1;
    close.title = '閉じる';
    close.addEventListener('click', onClose);
    // Placed as the framework places a dialog without a position of its own: over its owner.
    const owner = dialogs.length ? dialogs[dialogs.length - 1].el : frame.el;
    if (owner) {
      const o = owner.getBoundingClientRect();
      win.style.left = (o.left + window.scrollX + 24) + 'px';
      win.style.top = (o.top + window.scrollY + 24) + 'px';
    }
    return win;
  }

  // A warning with one OK button; resolves when it is closed (OK, Enter, Esc, the close box).
  function messageBox(text, caption) {
    return new Promise((resolve) => {
      let box;
      const done = () => {
        if (!box.parentNode) return;
        boxes.splice(boxes.indexOf(box), 1);
        document.removeEventListener('keydown', keys, true);
        layerDown(box);
        resolve(IDOK);
      };
      const keys = (e) => {
        if (boxes[boxes.length - 1] !== box) return;
        if (e.key === 'Enter' || e.key === 'Escape' || e.key === ' ') { e.preventDefault(); done(); }
        else if (e.key === 'Tab') e.preventDefault();
      };
      box = windowWithCaption('message-box', caption, done);
      box.setAttribute('role', 'alertdialog');
      const body = el('div', 'message-body', box);
      el('div', 'message-icon', body).textContent = '!';
      el('div', 'message-text', body).textContent = text;
      const ok = el('button', 'push-button default', el('div', 'message-buttons', box));
      ok.textContent = 'OK';
      ok.addEventListener('click', done);
      boxes.push(box);
      layerUp(box);
      document.addEventListener('keydown', keys, true);
      ok.focus();
    });
  }

  // A dialog laid out from its template: sizes in pixels, already converted from dialog units.
  function openDialog(caption, width, height, face, px) {
    const handle = { controls: new Map(), items: [], defaultId: IDOK, serial: dialogs.length + 1 };
    const win = windowWithCaption('dialog', caption, () => post(EventKind.DialogCommand, handle.serial, IDCANCEL));
    win.setAttribute('role', 'dialog');
    win.setAttribute('aria-label', caption);
    win.setAttribute('aria-modal', 'true');
    const client = el('div', 'dialog-client', win);
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    client.style.font = px + 'px ' + (FaceOf[face] || '"Tovik PGothic"') + ', sans-serif';
    win.dataset.serial = handle.serial;
    handle.el = win;
    handle.client = client;
    // Its keys come through the page's one key handler, also when no frame is there yet.
    document.addEventListener('keydown', onKeyDown, true);
    layerUp(win);
    dialogs.push(handle);
    modalDepth++;
    return handle.serial;
  }

  // Kinds: 0 button, 1 edit, 2 static (as DialogControlClass).
  function addDialogControl(serial, id, kind, style, x, y, w, h, text, iconUrl) {
    const d = dialogs[serial - 1];
    const type = style & 0x1F;
    const place = (e) => {
      e.style.left = x + 'px'; e.style.top = y + 'px'; e.style.width = w + 'px'; e.style.height = h + 'px';
      d.client.appendChild(e);
      return e;
    };
    const tabStop = (style & 0x00010000) !== 0;
    let control;
    if (kind === 1) {
      control = place(el('input', 'edit'));
      control.type = 'text';
      control.spellcheck = false;
      control.autocomplete = 'off';
      if (!(style & 0x00800000)) control.classList.add('borderless');
      // A single-line edit box keeps the first line of a pasted text (the browser would join
      // the lines with blanks); inserted as typing is, so that Ctrl+Z takes it back.
      const input = control;
      input.addEventListener('paste', (event) => {
        const lines = (event.clipboardData ? event.clipboardData.getData('text/plain') : '').split(/\r\n|\r|\n/);
        if (lines.length < 2) return;
        event.preventDefault();
        if (!document.execCommand('insertText', false, lines[0]))
          input.setRangeText(lines[0], input.selectionStart, input.selectionEnd, 'end');
      });
    } else if (kind === 2 && type === 3) {  // SS_ICON: the icon's own size
      control = place(el('img', 'icon'));
      control.style.width = control.style.height = '32px';
      if (iconUrl) control.src = iconUrl;
      control.alt = '';
    } else if (kind === 2) {
      control = place(el('div', 'static'));
      control.classList.add(type === 1 ? 'centre' : 'left');
      text.split('\n').forEach((l, i) => {
        if (i) control.appendChild(document.createElement('br'));
        control.append(parseMnemonic(l).shown);
      });
    } else if ((style & 0xF) === 7) {  // BS_GROUPBOX
      control = place(el('div', 'group-box'));
      el('span', 'group-caption', control).textContent = parseMnemonic(text).shown;
    } else if ((style & 0xF) === 9) {  // BS_AUTORADIOBUTTON
      control = place(el('label', 'radio'));
      const input = el('input', null, control);
      input.type = 'radio';
      input.tabIndex = tabStop ? 0 : -1;
      if (style & 0x00020000 || !d.radioGroup) d.radioGroup = 'group' + id;
      input.name = 'd' + serial + d.radioGroup;
      mnemonicLabel(el('span', null, control), text);
      input.addEventListener('click', () => post(EventKind.DialogCommand, serial, id));
      control.input = input;
    } else {
      control = place(el('button', 'push-button'));
      mnemonicLabel(control, text);
      if ((style & 0xF) === 1) { control.classList.add('default'); d.defaultId = id; }
      control.addEventListener('click', () => post(EventKind.DialogCommand, serial, id));
    }
    if (kind !== 2 && (style & 0xF) !== 7 && !control.input) control.tabIndex = tabStop ? 0 : -1;
    if (!(style & 0x10000000)) control.hidden = true;
    // The template's id and text, as the system's controls hold them.
    control.dataset.id = id;
    control.dataset.text = text;
    if (!d.controls.has(id)) d.controls.set(id, control);
    d.items.push(control);
  }

  function dialogKey(e) {
    const d = dialogs[dialogs.length - 1];
    if (!d) return;
    if (e.key === 'Escape') { e.preventDefault(); post(EventKind.DialogCommand, d.serial, IDCANCEL); return; }
    if (e.key === 'Enter') {
      e.preventDefault();
      // A focused push button is the one Enter presses; otherwise the default button.
      const focused = document.activeElement;
      let id = d.defaultId;
      d.controls.forEach((c, cid) => { if (c === focused && c.tagName === 'BUTTON') id = cid; });
      post(EventKind.DialogCommand, d.serial, id);
      return;
    }
    // The arrow keys on a radio button are the browser's own: focus and check move round its group.
    if (e.key !== 'Tab') return;
    // Tab and Shift+Tab go round the dialog's tab stops in template order, on from the focused
    // control's place, also when it is no tab stop itself (a radio button just clicked).
    e.preventDefault();
    const n = d.items.length;
    const place = d.items.findIndex((c) => c === document.activeElement || c.input === document.activeElement);
    const start = place < 0 ? (e.shiftKey ? 0 : n - 1) : place;
    for (let step = 1; step <= n; ++step) {
      const to = d.items[(start + (e.shiftKey ? n - step : step)) % n];
      if (isTabStop(to)) { focusControl(to, true); return; }
    }
  }

  // The system's rule: a control with the tab-stop style, and of a radio group its checked button
  // alone (no stop for a group with none checked).
  function isTabStop(control) {
    if (control.hidden || control.disabled) return false;
    if (control.input && control.input.type === 'radio') return control.input.checked && !control.input.disabled;
    return control.tabIndex === 0;
  }

  function focusControl(control, select) {
    const target = control.input || control;
    target.focus();
    if (select && target.tagName === 'INPUT' && target.type === 'text') target.select();
  }
  function focusFirstTabStop(serial) {
    const d = dialogs[serial - 1];
    const first = d.items.find(isTabStop);
    if (first) focusControl(first, true);
  }
  function controlOf(serial, id) { const d = dialogs[serial - 1]; return d ? d.controls.get(id) : undefined; }
  function editText(serial, id) { const c = controlOf(serial, id); return c && c.tagName === 'INPUT' ? c.value : null; }
  function setEditText(serial, id, text) { const c = controlOf(serial, id); if (c && c.tagName === 'INPUT') c.value = text; }
  function radioChecked(serial, id) { const c = controlOf(serial, id); return c && c.input ? (c.input.checked ? 1 : 0) : -1; }
  function setRadioChecked(serial, id, on) { const c = controlOf(serial, id); if (c && c.input) c.input.checked = !!on; }
  function focusDialogControl(serial, id, select) { const c = controlOf(serial, id); if (c) focusControl(c, select); }
  function closeDialog(serial) {
    const d = dialogs[serial - 1];
    if (!d || dialogs[dialogs.length - 1] !== d) return;
    dialogs.pop();
    modalDepth--;
    layerDown(d.el);
  }

  // --- the view's accessible mirror -------------------------------------------------------------
  // The program's description of what the view shows, as elements over the canvas at the items'
  // places: what a screen reader reads, explores by touch and presses. Nothing of it is seen: the
  // canvas shows through. A mouse press on it is the canvas's, at the same point; a click without
  // one (a screen reader's or a switch's press) is the item's own press, where the program says.
  // Texts of a new screen and renamed texts are told politely, an item that appears over a screen
  // that stays (the verdict) at once.
  const mirror = { root: null, polite: null, buttons: null, alert: null, items: [], press: null, pointerDown: false };
  function mirrorRoot() {
    if (mirror.root) return mirror;
    const root = el('div', 'view-mirror', frame.el);
    root.setAttribute('role', 'group');
    mirror.polite = el('div', 'mirror-layer', root);
    mirror.polite.setAttribute('aria-live', 'polite');
    mirror.buttons = el('div', 'mirror-layer', root);
    mirror.alert = el('div', 'mirror-layer', root);
    mirror.alert.setAttribute('aria-live', 'assertive');
    root.addEventListener('mousedown', (e) => {
      e.preventDefault();  // the canvas keeps the focus
      const r = frame.view.getBoundingClientRect();
      if (e.clientX < r.left || e.clientX >= r.right || e.clientY < r.top || e.clientY >= r.bottom) return;
      mirror.pointerDown = true;
      frame.view.dispatchEvent(new MouseEvent('mousedown', e));
    });
    root.addEventListener('click', (e) => {
      if (mirror.pointerDown) { mirror.pointerDown = false; return; }
      const item = mirror.items.find((i) => i.el === e.target.closest('.mirror-item'));
      const at = item ? item.press : mirror.press;
      if (at && !modalDepth && !ended) post(EventKind.LButtonDown, frame.viewId, at[0], at[1]);
    });
    mirror.root = root;
    return mirror;
  }
  function placeMirror(m) {
    m.root.style.left = frame.view.offsetLeft + 'px';
    m.root.style.top = frame.view.offsetTop + 'px';
    m.root.style.width = frame.clientWidth + 'px';
    m.root.style.height = frame.clientHeight + 'px';
  }
  function setDescription(e, text) {
    if (text) e.setAttribute('aria-description', text);
    else e.removeAttribute('aria-description');
  }
  function mirrorScreen(name, description, pressable, x, y) {
    const m = mirrorRoot();
    placeMirror(m);
    m.root.setAttribute('aria-label', name);
    setDescription(m.root, description);
    m.press = pressable ? [x, y] : null;
  }
  function mirrorRemove(index) {
    const m = mirrorRoot();
    const [gone] = m.items.splice(index, 1);
    if (gone) gone.el.remove();
  }
  // Roles: 0 text, 1 button, 2 graphic (as page::MirrorRole).
  function mirrorItem(index, added, alert, item) {
    const m = mirrorRoot();
    if (added) {
      const e = item.role === 1 ? el('button', 'mirror-item', m.buttons) : el('div', 'mirror-item', alert ? m.alert : m.polite);
      if (item.role === 1) { e.type = 'button'; e.tabIndex = -1; }
      if (item.role === 2) e.setAttribute('role', 'img');
      e.style.left = item.left + 'px';
      e.style.top = item.top + 'px';
      e.style.width = (item.right - item.left) + 'px';
      e.style.height = (item.bottom - item.top) + 'px';
      m.items[index] = { el: e };
    }
    const mirrored = m.items[index];
    if (!mirrored) return;
    mirrored.press = item.press;
    if (item.role === 2) mirrored.el.setAttribute('aria-label', item.name);
    else if (mirrored.el.textContent !== item.name) mirrored.el.textContent = item.name;
    setDescription(mirrored.el, item.description);
  }

  // A dialog's control as assistive technology reads it: an edit box by the name the program
  // gives it; the radio buttons in a group box as one radio group named by its caption.
  function describeDialogControl(serial, index, name, description) {
    const d = dialogs[serial - 1];
    const control = d && d.items[index];
    if (!control) return;
    if (control.tagName === 'INPUT') {
      if (name) control.setAttribute('aria-label', name);
      setDescription(control, description);
    } else if (control.classList.contains('group-box')) {
      const box = control.getBoundingClientRect();
      const inside = (e) => {
        const r = e.getBoundingClientRect();
        return r.left >= box.left && r.right <= box.right && r.top >= box.top && r.bottom <= box.bottom;
      };
      const radios = d.items.filter((c) => c.input && c.input.type === 'radio' && inside(c));
      control.setAttribute('role', radios.length ? 'radiogroup' : 'group');
      control.setAttribute('aria-label', name || control.textContent.trim());
      setDescription(control, description);
      if (radios.length) {
        radios.forEach((r, i) => { if (!r.id) r.id = 'd' + serial + 'c' + d.items.indexOf(r); });
        control.setAttribute('aria-owns', radios.map((r) => r.id).join(' '));
      }
    }
  }

  // --- files and the end ------------------------------------------------------------------------
  // The browser's file chooser; the chosen file's name, or '' when none was chosen.
  function chooseFile() {
    return new Promise((resolve) => {
      const input = el('input', 'file-chooser', pageRoot());
      input.type = 'file';
      let settled = false;
      const settle = (file) => {
        if (settled) return;
        settled = true;
        input.remove();
        resolve(file);
      };
      input.addEventListener('change', () => settle(input.files.length ? input.files[0] : null));
      input.addEventListener('cancel', () => settle(null));
      input.click();
    });
  }

  function showEnded(status) {
    ended = true;
    const page = pageRoot();
    page.textContent = '';
    document.title = frame.title || document.title;
    const box = el('div', 'ended', page);
    el('p', null, box).textContent = status === 0 ? 'Vorrin は終了しました。' : 'Vorrin は起動できませんでした。';
    const again = el('button', 'push-button default', box);
    again.textContent = 'もう一度始める';
    again.addEventListener('click', () => location.reload());
    again.focus();
  }

  return {
    EventKind, next, post, createFrame, destroyFrame, setCaption, showFrame, addMenuPopup, addMenuItem, addAccelerator,
    rectangle, textOut, drawText, createBitmap, deleteCanvas, bitBlt, messageBox, openDialog,
    addDialogControl, focusFirstTabStop, editText, setEditText, radioChecked, setRadioChecked,
    focusDialogControl, closeDialog, chooseFile, showEnded, setMinimized, setTimer, killTimer,
    mirrorScreen, mirrorRemove, mirrorItem, describeDialogControl,
    pending() { return queue.length; },
    // The CSS font the page draws a face in, at a size in the canvas's pixels.
    font(face, px) { return cssFont(face, px, 1); },
    measureBaseUnits(face, px) {
      const ctx = document.createElement('canvas').getContext('2d');
      ctx.font = px + 'px ' + (FaceOf[face] || '"Tovik PGothic"') + ', sans-serif';
      const letters = ctx.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz').width;
      return (Math.floor(Math.round(letters) / 26) + 1) >> 1;
    },
    async loadFonts() {
      if (!document.fonts) return;
      await Promise.all([document.fonts.load('16px "Tovik Mincho"', '元'), document.fonts.load('12px "Tovik PGothic"', '元')]);
    },
    // A canvas's pixels in a rectangle of its device pixels, as RGBA bytes.
    pixels(id, x, y, w, h) { return canvases.get(id).ctx.getImageData(x, y, w, h).data; },
  };
})();

// A file of the program's own file system as an address the page can show (the icon), the same
// one each time; null for none. A data address: a blob's would cost a round trip to the browser's
// blob registry before the first frame.
const tovikFileUrls = new Map();
function tovikFileUrl(pathPointer) {
  if (!pathPointer) return null;
  const path = UTF8ToString(pathPointer);
  if (!tovikFileUrls.has(path)) {
    let url = null;
    try {
      const bytes = FS.readFile(path);
      let binary = '';
      for (let i = 0; i < bytes.length; ++i) binary += String.fromCharCode(bytes[i]);
      url = 'data:image/x-icon;base64,' + btoa(binary);
    } catch (e) {}
    tovikFileUrls.set(path, url);
  }
  return tovikFileUrls.get(path);
}
