// The frame as the page: its caption and caption buttons, the menu bar, the accelerators, the
// view's canvas at the device's resolution, and the keys and clicks that become the program's
// messages; and the page's end when the program ends.
//
// Keys are decided here, in the page's keydown handler, and not by the program: a key the program
// takes (an accelerator, the menu bar's, the view's) must have its default action stopped with
// preventDefault while the handler runs, synchronously, and the program cannot be asked then: it
// is suspended (Asyncify) in its loop, in Sleep or in the middle of an earlier event, and takes
// the next event out of the queue only after the handler has returned. So this module decides each
// key by one rule (KeyRule), from the accelerator table, the menu bar's keys and the modal window
// on top, and posts only what the program is to get; every other key stays the browser's.
mergeInto(LibraryManager.library, {
  $TovikFrame__deps: ['$TovikConst', '$TovikQueue', '$TovikElements', '$TovikCanvas', '$TovikModal', '$TovikMirror'],
  $TovikFrame: {
    el: null, caption: null, title: '', menubar: null, popups: [], accelerators: [], view: null, viewId: 0,
    clientWidth: 0, clientHeight: 0, openMenu: -1, minimized: false,
    place: { x: 0, y: 0, width: 0, height: 0 }, scale: 1,
    ended: false,

    create: function (title, x, y, cx, cy, style, iconUrl) {
      const frame = TovikFrame, el = TovikElements.el, Kind = TovikConst.EventKind;
      const page = TovikElements.pageRoot();
      // Read while the page is still laid out: after the frame replaces the placeholder, the read
      // would lay the page out once more before the first frame.
      const room = frame.viewport();
      page.textContent = '';
      frame.el = el('div', 'frame', page);
      frame.el.style.width = cx + 'px';
      frame.el.style.height = cy + 'px';
      frame.place = { x, y, width: cx, height: cy };
      frame.fit(room);
      const bar = el('div', 'caption', frame.el);
      if (iconUrl) {
        const icon = el('img', 'caption-icon', bar);
        icon.src = iconUrl;
        icon.alt = '';  // the caption names the window
        const link = el('link', null, document.head);
        link.rel = 'icon';
        link.href = iconUrl;
      }
      frame.caption = el('span', 'caption-text', bar);
      frame.setCaption(title);
      const buttons = el('span', 'caption-buttons', bar);
      if (style & TovikConst.WS_MINIMIZEBOX) {
        const min = el('button', 'caption-button minimize', buttons);
        min.title = '最小化';
        min.setAttribute('aria-label', min.title);  // not its sign
        min.tabIndex = -1;
        // The box's press is the program's to take, in turn, as the system's command would be.
        min.addEventListener('click', () => { if (!TovikModal.depth) TovikQueue.post(Kind.Minimize, 0, frame.minimized ? 0 : 1); });
        bar.addEventListener('dblclick', (e) => {
          if (frame.minimized && !TovikModal.depth && !buttons.contains(e.target)) TovikQueue.post(Kind.Minimize, 0, 0);
        });
      }
      if (style & TovikConst.WS_SYSMENU) {  // the close box
        const close = el('button', 'caption-button close', buttons);
        close.title = '閉じる';
        close.setAttribute('aria-label', close.title);
        close.tabIndex = -1;
        close.addEventListener('click', () => { if (!TovikModal.depth) TovikQueue.post(Kind.Close, 0); });
      }
      frame.menubar = el('div', 'menubar', frame.el);
      frame.menubar.setAttribute('role', 'menubar');
      frame.view = el('canvas', 'view', frame.el);
      frame.view.tabIndex = 0;
      // Focused, an application takes the keys from a screen reader's own reading keys.
      frame.view.setAttribute('role', 'application');
      frame.viewId = TovikCanvas.add(frame.view, 1);
      frame.installInput();
      return frame.viewId;
    },

    // The frame's window goes with the program's frame object; a new frame starts a new mirror.
    destroy: function () {
      const frame = TovikFrame;
      if (!frame.el) return;
      frame.el.remove();
      delete TovikCanvas.canvases[frame.viewId];
      Object.assign(frame, { el: null, caption: null, menubar: null, popups: [], accelerators: [], view: null, viewId: 0,
                             openMenu: -1, minimized: false, scale: 1 });
      TovikElements.pageRoot().style.zoom = '';
      TovikMirror.forget();
    },

    setCaption: function (text) {
      TovikFrame.title = text;
      document.title = text;
      if (TovikFrame.caption) TovikFrame.caption.textContent = text;
    },

    setMinimized: function (minimized) {
      const frame = TovikFrame;
      frame.minimized = minimized;
      frame.el.classList.toggle('minimized', minimized);
      if (!minimized) {
        frame.fitView();
        TovikMirror.place();
        TovikQueue.post(TovikConst.EventKind.Paint, frame.viewId);
        frame.view.focus();
      }
    },

    addMenuPopup: function (text) {
      const frame = TovikFrame, el = TovikElements.el;
      const index = frame.popups.length;
      const button = el('button', 'menu-title', frame.menubar);
      button.tabIndex = -1;
      button.setAttribute('role', 'menuitem');
      button.setAttribute('aria-haspopup', 'menu');
      button.setAttribute('aria-expanded', 'false');
      const m = TovikElements.mnemonicLabel(button, text);
      const list = el('div', 'menu-popup', frame.menubar);
      list.setAttribute('role', 'menu');
      list.id = 'menu' + index;
      button.setAttribute('aria-controls', list.id);
      list.setAttribute('aria-label', m.shown);
      list.hidden = true;
      frame.popups.push({ button, list, key: m.key, items: [] });
      button.addEventListener('mousedown', (e) => {
        e.preventDefault();
        if (TovikModal.depth) return;
        frame.openMenu === index ? frame.closeMenu() : frame.openMenuAt(index);
      });
      // A press without a mouse (a screen reader's, a switch's) opens or closes it as a mouse's does.
      button.addEventListener('click', (e) => {
        if (e.detail !== 0 || TovikModal.depth) return;
        frame.openMenu === index ? frame.closeMenu() : frame.openMenuAt(index);
      });
      button.addEventListener('mouseenter', () => {
        if (frame.openMenu >= 0 && frame.openMenu !== index) frame.openMenuAt(index);
      });
      return index;
    },

    addMenuItem: function (popupIndex, text, id) {
      const el = TovikElements.el;
      const popup = TovikFrame.popups[popupIndex];
      if (text === null) { el('div', 'menu-separator', popup.list); return; }
      const item = el('button', 'menu-item', popup.list);
      item.setAttribute('role', 'menuitem');
      item.tabIndex = -1;
      item.dataset.id = id;  // the command, as the system's menu holds it
      const m = TovikElements.mnemonicLabel(item, text);
      popup.items.push({ item, key: m.key, id });
      item.addEventListener('mouseup', () => TovikFrame.chooseItem(id));
      item.addEventListener('click', (e) => { if (e.detail === 0) TovikFrame.chooseItem(id); });
      item.addEventListener('mouseenter', () => item.focus());
    },

    openMenuAt: function (index) {
      const frame = TovikFrame;
      frame.closeMenu();
      const popup = frame.popups[index];
      frame.openMenu = index;
      popup.button.classList.add('open');
      popup.button.setAttribute('aria-expanded', 'true');
      popup.list.hidden = false;
      popup.list.style.left = popup.button.offsetLeft + 'px';
      if (popup.items.length) popup.items[0].item.focus();
    },
    closeMenu: function () {
      const frame = TovikFrame;
      if (frame.openMenu < 0) return;
      const popup = frame.popups[frame.openMenu];
      popup.button.classList.remove('open');
      popup.button.setAttribute('aria-expanded', 'false');
      popup.list.hidden = true;
      frame.openMenu = -1;
      frame.view.focus();
    },
    chooseItem: function (id) {
      TovikFrame.closeMenu();
      TovikQueue.post(TovikConst.EventKind.Command, 0, id);
    },

    addAccelerator: function (flags, key, command) { TovikFrame.accelerators.push({ flags, key, command }); },

    // The Windows virtual-key codes of the keys without a rule below, by their place on the keyboard.
    CodeKeys: {
      Backspace: 0x08, Tab: 0x09, Enter: 0x0D, NumpadEnter: 0x0D, ShiftLeft: 0x10, ShiftRight: 0x10,
      ControlLeft: 0x11, ControlRight: 0x11, Pause: 0x13, CapsLock: 0x14, Escape: 0x1B, Space: 0x20,
      PageUp: 0x21, PageDown: 0x22, End: 0x23, Home: 0x24, ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27,
      ArrowDown: 0x28, PrintScreen: 0x2C, Insert: 0x2D, Delete: 0x2E, MetaLeft: 0x5B, MetaRight: 0x5C,
      ContextMenu: 0x5D, NumpadMultiply: 0x6A, NumpadAdd: 0x6B, NumpadSubtract: 0x6D, NumpadDecimal: 0x6E,
      NumpadDivide: 0x6F, NumLock: 0x90, ScrollLock: 0x91, Semicolon: 0xBA, Equal: 0xBB, Comma: 0xBC,
      Minus: 0xBD, Period: 0xBE, Slash: 0xBF, Backquote: 0xC0, BracketLeft: 0xDB, Backslash: 0xDC,
      IntlYen: 0xDC, BracketRight: 0xDD, Quote: 0xDE, IntlRo: 0xE2, Convert: 0x1C, NonConvert: 0x1D,
      KanaMode: 0x15, Lang1: 0x15, Lang2: 0x19,
    },
    // The Windows virtual-key code of a key (by its place on the keyboard); 0xFF for one without.
    virtualKey: function (e) {
      const code = e.code || '';
      let m = /^Key([A-Z])$/.exec(code);
      if (m) return m[1].charCodeAt(0);
      if ((m = /^Digit([0-9])$/.exec(code))) return 0x30 + +m[1];
      if ((m = /^Numpad([0-9])$/.exec(code))) return 0x60 + +m[1];
      if ((m = /^F([0-9]+)$/.exec(code)) && +m[1] >= 1 && +m[1] <= 24) return 0x6F + +m[1];
      return TovikFrame.CodeKeys[code] || 0xFF;
    },
    // The accelerator table's command for a key; 0 for none.
    commandOf: function (e) {
      const C = TovikConst, vk = TovikFrame.virtualKey(e);
      const held = (e.shiftKey ? C.FSHIFT : 0) | (e.ctrlKey ? C.FCONTROL : 0) | (e.altKey ? C.FALT : 0);
      for (const a of TovikFrame.accelerators)
        if (a.key === vk && (a.flags & (C.FSHIFT | C.FCONTROL | C.FALT)) === held) return a.command;
      return 0;
    },

    menuKey: function (e) {
      const frame = TovikFrame;
      const popup = frame.popups[frame.openMenu];
      const items = popup.items;
      const at = items.findIndex((i) => i.item === document.activeElement);
      if (e.key === 'Escape' || e.key === 'Alt' || e.code === 'F10') { frame.closeMenu(); return; }
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        const step = e.key === 'ArrowDown' ? 1 : items.length - 1;
        items[(Math.max(at, 0) + (at < 0 ? 0 : step)) % items.length].item.focus();
        return;
      }
      if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
        const n = frame.popups.length;
        frame.openMenuAt((frame.openMenu + (e.key === 'ArrowRight' ? 1 : n - 1)) % n);
        return;
      }
      if (e.key === 'Enter' || e.key === ' ') { if (at >= 0) frame.chooseItem(items[at].id); return; }
      const hit = items.find((i) => i.key && i.key === e.key.toUpperCase());
      if (hit) frame.chooseItem(hit.id);
    },

    // Where the keyboard is: the program's windows, or elsewhere (the page around an embedded
    // frame, the browser's own, the ended program), where no key is the program's.
    keyState: function () {
      const frame = TovikFrame, modal = TovikModal;
      if (frame.ended) return 'ended';
      if (modal.boxes.length) return 'messageBox';
      if (modal.depth) return 'dialog';
      if (!frame.el) return 'ended';
      const focus = document.activeElement;
      if (focus && focus !== document.body && !frame.el.contains(focus)) return 'elsewhere';
      if (frame.openMenu >= 0) return 'menu';
      return frame.minimized ? 'minimized' : 'view';
    },

    // The keys of the browser's own that are also keys without Ctrl or Alt: help, find next,
    // reload, caret browsing, full screen, developer tools.
    browserFunctionKey: (e) => ['F1', 'F3', 'F5', 'F7', 'F11', 'F12'].includes(e.code),
    // The kinds of keys the program takes, each a test of the event and what taking it does;
    // take returns whether the browser's own action is stopped (false: the focused control's own,
    // as the browser's input does it).
    KeyKinds: {
      // The accelerator table's, as commands; also Alt+Backspace, held with Alt.
      accelerator: {
        is: (e) => TovikFrame.commandOf(e) !== 0,
        take: (e) => { TovikQueue.post(TovikConst.EventKind.Command, 0, TovikFrame.commandOf(e)); return true; },
      },
      // The same keys under a modal window: the disabled frame's, which do nothing.
      disabledAccelerator: {
        is: (e) => TovikFrame.commandOf(e) !== 0,
        take: () => true,
      },
      // Alt with a menu's mnemonic opens that menu.
      mnemonic: {
        is: (e) => e.altKey && !e.ctrlKey && !e.metaKey && TovikFrame.popupOfKey(e) >= 0,
        take: (e) => { TovikFrame.openMenuAt(TovikFrame.popupOfKey(e)); return true; },
      },
      // Alt alone and F10, the system's keys for a window's menu: kept from the browser's menu
      // bar, which would take the keyboard (a lone Alt's release too: onKeyUp).
      systemKey: {
        is: (e) => (e.key === 'Alt' && !e.ctrlKey && !e.metaKey) || (e.code === 'F10' && !e.ctrlKey && !e.altKey && !e.metaKey),
        take: () => true,
      },
      // The open menu's: every key without Ctrl, Alt or a browser's function key (Alt itself and
      // F10 close it); Tab closes the menu and then leaves the game as from the view.
      menuKey: {
        is: (e) => !e.ctrlKey && !e.metaKey && (!e.altKey || e.key === 'Alt') && !TovikFrame.browserFunctionKey(e),
        take: (e) => {
          if (e.key === 'Tab') { TovikFrame.closeMenu(); return false; }
          TovikFrame.menuKey(e);
          return true;
        },
      },
      // Enter and Space on a choice a screen reader has focused: its press, as the button's click.
      choiceKey: {
        is: (e) => (e.key === 'Enter' || e.key === ' ') && !e.ctrlKey && !e.altKey && !e.metaKey &&
                   !!document.activeElement && document.activeElement.classList.contains('mirror-item'),
        take: () => false,
      },
      // The view's key-downs: every key without Ctrl, Alt or the system's key, but Tab (out of the
      // game) and the browser's function keys; Shift and Ctrl themselves reach the view.
      viewKey: {
        is: (e) => (!e.ctrlKey || e.key === 'Control') && !e.altKey && !e.metaKey && e.key !== 'Tab' &&
                   e.key !== 'Meta' && !TovikFrame.browserFunctionKey(e),
        take: (e) => { TovikQueue.post(TovikConst.EventKind.KeyDown, TovikFrame.viewId, TovikFrame.virtualKey(e)); return true; },
      },
      // In a dialog's edit box, what the edit control itself does with a key: typing, moving, selecting,
      // undo, cut, copy and paste, select all; the browser's input does them.
      editKey: {
        is: (e) => TovikModal.inEditBox() && TovikFrame.isEditKey(e),
        take: () => false,
      },
      // The dialog manager's: Tab, Shift+Tab, Enter, Esc, the mnemonics; the arrows and Space on a
      // radio button or push button are the control's own.
      dialogKey: {
        is: (e) => TovikModal.isDialogKey(e),
        take: (e) => TovikModal.dialogKey(e),
      },
      // A message box's: Enter, Esc and Space close it; Tab stays on its one button.
      messageBoxKey: {
        is: (e) => !e.ctrlKey && !e.altKey && !e.metaKey && ['Enter', 'Escape', ' ', 'Tab'].includes(e.key),
        take: (e) => { TovikModal.messageBoxKey(e); return true; },
      },
    },
    // The key rule: in each state, the kinds of keys the program takes, the first that fits a key
    // deciding; a key of none of them is the browser's, in a dialog as in the view (Ctrl+F, Ctrl+P,
    // Ctrl+L, zoom, reload, Alt+D, Alt+Left, Ctrl+1, Ctrl+Tab, Tab out of the game...).
    KeyRule: {
      view: ['accelerator', 'mnemonic', 'systemKey', 'choiceKey', 'viewKey'],
      menu: ['mnemonic', 'menuKey'],
      dialog: ['editKey', 'dialogKey', 'disabledAccelerator', 'systemKey'],
      messageBox: ['messageBoxKey', 'disabledAccelerator', 'systemKey'],
      minimized: [],
      elsewhere: [],
      ended: [],
    },

    popupOfKey: function (e) {
      const letter = (e.code || '').replace(/^Key/, '');
      return TovikFrame.popups.findIndex((p) => p.key && p.key === letter);
    },
    // Ctrl with these is an edit box's own (Shift too: Ctrl+Shift+Z, Ctrl+Shift+Left...).
    EditCtrlCodes: ['KeyA', 'KeyZ', 'KeyY', 'KeyX', 'KeyC', 'KeyV', 'Insert', 'ArrowLeft', 'ArrowRight',
                    'Home', 'End', 'Backspace', 'Delete'],
    isEditKey: function (e) {
      if (e.metaKey) return false;
      if (e.altKey) return !e.ctrlKey && e.code === 'Backspace';
      if (e.ctrlKey) return TovikFrame.EditCtrlCodes.includes(e.code);
      return !['Tab', 'Enter', 'Escape', 'Alt'].includes(e.key) && !(e.code || '').startsWith('F');
    },

    // The page's one key handler (capturing, on the document), for the frame and the dialogs alike.
    loneAlt: false,  // the last key pressed was Alt, and taken
    onKeyDown: function (e) {
      const frame = TovikFrame;
      frame.loneAlt = false;
      for (const name of frame.KeyRule[frame.keyState()]) {
        const kind = frame.KeyKinds[name];
        if (!kind.is(e)) continue;
        const taken = kind.take(e);
        if (taken) e.preventDefault();
        frame.loneAlt = taken && e.key === 'Alt';
        return;
      }
    },
    // A lone Alt's release would give the browser's menu bar the keyboard (Firefox).
    onKeyUp: function (e) {
      if (e.key !== 'Alt' || !TovikFrame.loneAlt) return;
      TovikFrame.loneAlt = false;
      e.preventDefault();
    },
    // The program's windows open no browser menu (the view's would offer to save it as an image),
    // and while a modal window is up neither does the page under it. An edit box keeps its own
    // (cut, copy, paste), as on the system.
    onContextMenu: function (e) {
      const on = e.target instanceof Element ? e.target : null;
      if (on && on.closest('.frame, .modal-layer') && !on.closest('input.edit')) e.preventDefault();
    },
    installKeys: function () {
      document.addEventListener('keydown', TovikFrame.onKeyDown, true);
      document.addEventListener('keyup', TovikFrame.onKeyUp, true);
      document.addEventListener('contextmenu', TovikFrame.onContextMenu);
    },

    installInput: function () {
      const frame = TovikFrame;
      frame.installKeys();
      frame.view.addEventListener('mousedown', (e) => {
        if (e.button !== 0 || TovikModal.depth || frame.ended) return;
        e.preventDefault();
        // The second press of a double click is a double click, which the view leaves alone.
        if (e.detail > 1 && e.detail % 2 === 0) return;
        frame.view.focus();
        // In the view's pixels, as the canvas is drawn: its box is the client area's width scaled.
        const r = frame.view.getBoundingClientRect(), per = frame.clientWidth / r.width;
        TovikQueue.post(TovikConst.EventKind.LButtonDown, frame.viewId, Math.floor((e.clientX - r.left) * per),
                        Math.floor((e.clientY - r.top) * per));
      });
      document.addEventListener('mousedown', (e) => {
        if (frame.openMenu >= 0 && !frame.menubar.contains(e.target)) frame.closeMenu();
      });
      window.addEventListener('resize', frame.refit);
      frame.watchRatio();
    },

    // The frame at the program's place and size where the viewport has room for them, else scaled
    // down whole to fit it with a narrow margin (a phone's screen, a page zoomed in). The scale is
    // the page root's zoom, so that the dialogs and message boxes over the frame scale with it and
    // keep their places beside it: inside the root every length stays the program's pixels.
    Margin: 8,
    viewport: () => ({ w: document.documentElement.clientWidth, h: document.documentElement.clientHeight }),
    fit: function (room) {
      const frame = TovikFrame, p = frame.place, m = frame.Margin;
      const { w, h } = room || frame.viewport();
      const s = Math.max(0.1, Math.min(1, (w - 2 * m) / p.width, (h - 2 * m) / p.height));
      const at = (place, room, size) => Math.max(m, Math.min(place, (room - size * s) / 2));
      frame.scale = s;
      TovikElements.pageRoot().style.zoom = s === 1 ? '' : s;
      frame.el.style.left = at(p.x, w, p.width) / s + 'px';
      frame.el.style.top = at(p.y, h, p.height) / s + 'px';
    },
    refit: function () {
      const frame = TovikFrame;
      if (!frame.el) return;
      frame.fit();
      if (frame.clientWidth && frame.fitView()) TovikQueue.post(TovikConst.EventKind.Paint, frame.viewId);
    },

    // The canvas has the device's pixels, at any zoom, scale and screen, and is shown one to one:
    // sharp. At the program's own size that needs no layout (none before the first frame). Scaled,
    // the view is given a whole number of the page's pixels and moved onto their grid, where the
    // layout's rounding of the scaled frame left it between two.
    fitView: function () {
      const frame = TovikFrame;
      if (frame.minimized) return false;  // restored, it fits again
      const r = window.devicePixelRatio || 1, s = frame.scale;
      const c = TovikCanvas.canvases[frame.viewId];
      const cssWidth = s === 1 ? frame.clientWidth : Math.round(frame.clientWidth * s);
      const cssHeight = s === 1 ? frame.clientHeight : Math.round(frame.clientHeight * s);
      c.ratio = r * cssWidth / frame.clientWidth;
      frame.view.style.width = cssWidth / s + 'px';
      frame.view.style.height = cssHeight / s + 'px';
      if (s !== 1) {
        const b = frame.view.getBoundingClientRect();
        frame.el.style.left = parseFloat(frame.el.style.left) + (Math.round(b.left) - b.left) / s + 'px';
        frame.el.style.top = parseFloat(frame.el.style.top) + (Math.round(b.top) - b.top) / s + 'px';
      }
      const w = Math.ceil(cssWidth * r), h = Math.ceil(cssHeight * r);
      if (frame.view.width !== w || frame.view.height !== h) {
        // A canvas given a new size is cleared, and the repaint waits for a pause under way (the
        // verdict's mark must stay for all of it): until then the picture is kept, scaled.
        const kept = frame.el.classList.contains('shown') ? TovikCanvas.copyOf(frame.view) : null;
        frame.view.width = w;
        frame.view.height = h;
        c.ctx.fillStyle = '#fff';
        c.ctx.fillRect(0, 0, w, h);
        if (kept) c.ctx.drawImage(kept, 0, 0, w, h);
        return true;
      }
      return false;
    },
    watchRatio: function () {
      const media = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      media.addEventListener('change', () => {
        TovikFrame.refit();
        TovikFrame.watchRatio();
      }, { once: true });
    },

    show: function (clientWidth, clientHeight) {
      const frame = TovikFrame;
      frame.clientWidth = clientWidth;
      frame.clientHeight = clientHeight;
      frame.fitView();
      frame.el.classList.add('shown');
      // Without scrolling it into view, the focus needs no layout before the first frame is drawn.
      frame.view.focus({ preventScroll: true });
    },

    showEnded: function (status) {
      const el = TovikElements.el;
      TovikFrame.ended = true;
      const page = TovikElements.pageRoot();
      page.textContent = '';
      document.title = TovikFrame.title || document.title;
      const box = el('div', 'ended', page);
      el('p', null, box).textContent = status === 0 ? 'Vorrin は終了しました。' : 'Vorrin は起動できませんでした。';
      const again = el('button', 'push-button default', box);
      again.textContent = 'もう一度始める';
      again.addEventListener('click', () => location.reload());
      again.focus();
    },
  },

  tovik_create_frame__deps: ['$TovikFrame', '$TovikElements'],
  tovik_create_frame: function (title, x, y, cx, cy, style, iconUrl) {
    return TovikFrame.create(UTF8ToString(title), x, y, cx, cy, style, TovikElements.fileUrl(iconUrl));
  },
  tovik_destroy_frame__deps: ['$TovikFrame'],
  tovik_destroy_frame: function () { TovikFrame.destroy(); },
  tovik_set_caption__deps: ['$TovikFrame'],
  tovik_set_caption: function (text) { TovikFrame.setCaption(UTF8ToString(text)); },
  tovik_show_frame__deps: ['$TovikFrame'],
  tovik_show_frame: function (w, h) { TovikFrame.show(w, h); },
  tovik_set_minimized__deps: ['$TovikFrame'],
  tovik_set_minimized: function (m) { TovikFrame.setMinimized(!!m); },
  tovik_add_menu_popup__deps: ['$TovikFrame'],
  tovik_add_menu_popup: function (text) { return TovikFrame.addMenuPopup(UTF8ToString(text)); },
  tovik_add_menu_item__deps: ['$TovikFrame'],
  tovik_add_menu_item: function (popup, text, id) { TovikFrame.addMenuItem(popup, text ? UTF8ToString(text) : null, id); },
  tovik_add_accelerator__deps: ['$TovikFrame'],
  tovik_add_accelerator: function (flags, key, command) { TovikFrame.addAccelerator(flags, key, command); },
  tovik_show_ended__deps: ['$TovikFrame'],
  tovik_show_ended: function (status) { TovikFrame.showEnded(status); },
});
