// The modal windows in the DOM: message boxes, dialogs laid out from their templates, and the
// browser's file chooser as the Open dialog. Each opens in a layer of its own over the page; the
// frame and whatever is under the topmost modal window take no input (inert), and a press
// anywhere but on one of its controls leaves the focus where it is in it. Their keys come through
// the frame's one key handler and its key rule.
mergeInto(LibraryManager.library, {
  $TovikModal__deps: ['$TovikConst', '$TovikQueue', '$TovikElements', '$TovikFrame'],
  $TovikModal: {
    boxes: [],  // open message boxes, topmost last
    dialogs: [],  // open dialogs, topmost last
    depth: 0,  // open dialogs, whose modal loops run

    // What lies under the new window is made inert, out of the accessibility tree too, only once
    // the focus is in the window and two frames on, when the browser has told assistive technology
    // of that focus: a screen reader that first loses the focused view from the tree puts its own
    // focus into the window unannounced, and does not name the window when the focus arrives. The
    // view takes no focus meanwhile.
    layerUp: function (win) {
      const frame = TovikFrame;
      document.addEventListener('mousedown', TovikModal.keepFocus, true);
      frame.installKeys();
      if (frame.view) frame.view.removeAttribute('tabindex');
      TovikElements.el('div', 'modal-layer', TovikElements.pageRoot()).appendChild(win);
      win.addEventListener('focusin', () => requestAnimationFrame(() => requestAnimationFrame(() => {
        if (TovikModal.topWindow() !== win) return;
        for (const d of TovikModal.dialogs) if (d.el !== win) d.el.inert = true;
        if (frame.el) frame.el.inert = true;
      })), { once: true });
    },
    layerDown: function (win) {
      const frame = TovikFrame, dialogs = TovikModal.dialogs, boxes = TovikModal.boxes;
      win.parentNode.remove();
      const top = dialogs[dialogs.length - 1];
      if (top && !boxes.length) top.el.inert = false;
      if (frame.el && !dialogs.length && !boxes.length) {
        frame.el.inert = false;
        frame.view.tabIndex = 0;
        frame.view.focus();
      }
    },
    topWindow: function () {
      const boxes = TovikModal.boxes, dialogs = TovikModal.dialogs;
      return boxes.length ? boxes[boxes.length - 1] : dialogs.length ? dialogs[dialogs.length - 1].el : null;
    },
    // As on the system, a press on the frame, the page, a window's caption or background or a
    // static text takes no focus: only a control of the topmost modal window's does.
    keepFocus: function (e) {
      const top = TovikModal.topWindow();
      if (!top) return;
      const on = e.target instanceof Element && top.contains(e.target) &&
                 e.target.closest('.dialog-client input, .dialog-client button, .dialog-client label, .message-buttons button');
      if (!on) e.preventDefault();
    },
    // Named by its caption, modal to assistive technology too.
    windowCount: 0,
    windowWithCaption: function (className, caption, onClose) {
      const el = TovikElements.el, dialogs = TovikModal.dialogs;
      const win = el('div', 'window ' + className);
      win.id = 'window' + ++TovikModal.windowCount;
      win.setAttribute('aria-modal', 'true');
      const bar = el('div', 'caption', win);
      const text = el('span', 'caption-text', bar);
      text.textContent = caption;
      text.id = win.id + '-caption';
      win.setAttribute('aria-labelledby', text.id);
      const close = el('button', 'caption-button close', el('span', 'caption-buttons', bar));
      close.tabIndex = -1;
      close.title = '閉じる';
      close.setAttribute('aria-label', close.title);
      close.addEventListener('click', onClose);
      // Placed as the framework places a dialog without a position of its own: over its owner. In
      // the page root's own pixels, which its zoom (the frame's scale) leaves unchanged.
      const owner = dialogs.length ? dialogs[dialogs.length - 1].el : TovikFrame.el;
      if (owner) {
        win.style.left = (owner.offsetLeft + 24) + 'px';
        win.style.top = (owner.offsetTop + 24) + 'px';
      }
      return win;
    },

    // The topmost message box's keys: Enter, Esc and Space close it, Tab stays on its button.
    messageBoxKey: function (e) {
      if (e.key !== 'Tab') TovikModal.topWindow().close();
    },

    // A warning with one OK button; resolves when it is closed (OK, Enter, Esc, the close box).
    messageBox: function (text, caption) {
      const el = TovikElements.el, boxes = TovikModal.boxes;
      return new Promise((resolve) => {
        let box;
        const done = () => {
          if (!box.parentNode) return;
          boxes.splice(boxes.indexOf(box), 1);
          TovikModal.layerDown(box);
          resolve(TovikConst.IDOK);
        };
        box = TovikModal.windowWithCaption('message-box', caption, done);
        box.close = done;
        box.setAttribute('role', 'alertdialog');
        const body = el('div', 'message-body', box);
        el('div', 'message-icon', body).textContent = '!';
        const message = el('div', 'message-text', body);
        message.textContent = text;
        message.id = box.id + '-text';
        box.setAttribute('aria-describedby', message.id);
        const ok = el('button', 'push-button default', el('div', 'message-buttons', box));
        ok.textContent = 'OK';
        ok.addEventListener('click', done);
        boxes.push(box);
        TovikModal.layerUp(box);
        ok.focus();
      });
    },

    // A text's advance in a face and size as the canvas measures it, rounded: the dialogs' base
    // units are worked out from it in C++; the page itself gets every size in pixels.
    textWidth: function (face, px, text) {
      const ctx = document.createElement('canvas').getContext('2d');
      ctx.font = px + 'px ' + TovikElements.family(face) + ', sans-serif';
      return Math.round(ctx.measureText(text).width);
    },

    // A dialog laid out from its template: sizes in pixels, already converted from dialog units.
    openDialog: function (caption, width, height, face, px) {
      const C = TovikConst, dialogs = TovikModal.dialogs;
      const handle = { controls: new Map(), items: [], defaultId: C.IDOK, serial: dialogs.length + 1 };
      const win = TovikModal.windowWithCaption('dialog', caption,
                                               () => TovikQueue.post(C.EventKind.DialogCommand, handle.serial, C.IDCANCEL));
      win.setAttribute('role', 'dialog');
      const client = TovikElements.el('div', 'dialog-client', win);
      client.style.width = width + 'px';
      client.style.height = height + 'px';
      client.style.font = px + 'px ' + TovikElements.family(face) + ', sans-serif';
      win.dataset.serial = handle.serial;
      handle.el = win;
      handle.client = client;
      TovikModal.layerUp(win);
      dialogs.push(handle);
      TovikModal.depth++;
      queueMicrotask(() => TovikModal.describeByTexts(handle));
      return handle.serial;
    },

    // kind: a TovikConst.DialogControlClass.
    addDialogControl: function (serial, id, kind, style, x, y, w, h, text, iconUrl) {
      const C = TovikConst, Class = C.DialogControlClass, el = TovikElements.el;
      const d = TovikModal.dialogs[serial - 1];
      const type = style & C.SS_TYPEMASK, button = style & C.BS_TYPEMASK;
      const place = (e) => {
        e.style.left = x + 'px'; e.style.top = y + 'px'; e.style.width = w + 'px'; e.style.height = h + 'px';
        d.client.appendChild(e);
        return e;
      };
      const tabStop = (style & C.WS_TABSTOP) !== 0;
      let control;
      if (kind === Class.Edit) {
        control = place(el('input', 'edit'));
        control.type = 'text';
        control.spellcheck = false;
        control.autocomplete = 'off';
        if (!(style & C.WS_BORDER)) control.classList.add('borderless');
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
      } else if (kind === Class.Static && type === C.SS_ICON) {  // the icon's own size
        control = place(el('img', 'icon'));
        control.style.width = control.style.height = '32px';
        if (iconUrl) control.src = iconUrl;
        control.alt = '';
      } else if (kind === Class.Static) {
        control = place(el('div', 'static'));
        control.classList.add(type === C.SS_CENTER ? 'centre' : 'left');
        text.split('\n').forEach((l, i) => {
          if (i) control.appendChild(document.createElement('br'));
          const m = TovikElements.parseMnemonic(l);
          control.append(m.shown);
          control.mnemonic = control.mnemonic || m.key;
        });
      } else if (button === C.BS_GROUPBOX) {
        control = place(el('div', 'group-box'));
        const m = TovikElements.parseMnemonic(text);
        el('span', 'group-caption', control).textContent = m.shown;
        control.mnemonic = m.key;
      } else if (button === C.BS_AUTORADIOBUTTON) {
        control = place(el('label', 'radio'));
        const input = el('input', null, control);
        input.type = 'radio';
        input.tabIndex = tabStop ? 0 : -1;
        if (style & C.WS_GROUP || !d.radioGroup) d.radioGroup = 'group' + id;
        input.name = 'd' + serial + d.radioGroup;
        control.mnemonic = TovikElements.mnemonicLabel(el('span', null, control), text).key;
        input.addEventListener('click', () => TovikQueue.post(C.EventKind.DialogCommand, serial, id));
        control.input = input;
      } else {
        control = place(el('button', 'push-button'));
        control.mnemonic = TovikElements.mnemonicLabel(control, text).key;
        if (button === C.BS_DEFPUSHBUTTON) { control.classList.add('default'); d.defaultId = id; }
        control.addEventListener('click', () => TovikQueue.post(C.EventKind.DialogCommand, serial, id));
      }
      if (kind !== Class.Static && button !== C.BS_GROUPBOX && !control.input) control.tabIndex = tabStop ? 0 : -1;
      if (!(style & C.WS_VISIBLE)) control.hidden = true;
      // The template's id and text, as the system's controls hold them.
      control.dataset.id = id;
      control.dataset.text = text;
      if (!d.controls.has(id)) d.controls.set(id, control);
      d.items.push(control);
    },

    inEditBox: function () {
      const focus = document.activeElement;
      return !!focus && focus.tagName === 'INPUT' && focus.type === 'text';
    },
    // The control an Alt+letter names by its mnemonic in the topmost dialog, with its place.
    mnemonicOf: function (d, e) {
      if (!e.altKey || e.ctrlKey || e.metaKey || !d) return -1;
      const letter = (e.code || '').replace(/^(Key|Digit)/, '');
      return d.items.findIndex((c) => c.mnemonic && c.mnemonic === letter && !c.hidden && !c.disabled);
    },
    isDialogKey: function (e) {
      const dialogs = TovikModal.dialogs, d = dialogs[dialogs.length - 1];
      if (e.ctrlKey || e.metaKey) return false;
      if (e.altKey) return TovikModal.mnemonicOf(d, e) >= 0;
      return e.key === 'Tab' || e.key === 'Enter' || e.key === 'Escape';
    },

    // Taken by the dialog manager: returns true.
    dialogKey: function (e) {
      const C = TovikConst, dialogs = TovikModal.dialogs;
      const d = dialogs[dialogs.length - 1];
      if (e.key === 'Escape') { TovikQueue.post(C.EventKind.DialogCommand, d.serial, C.IDCANCEL); return true; }
      if (e.key === 'Enter') {
        // A focused push button is the one Enter presses; otherwise the default button.
        const focused = document.activeElement;
        let id = d.defaultId;
        d.controls.forEach((c, cid) => { if (c === focused && c.tagName === 'BUTTON') id = cid; });
        TovikQueue.post(C.EventKind.DialogCommand, d.serial, id);
        return true;
      }
      const at = TovikModal.mnemonicOf(d, e);
      if (at >= 0) {
        // A button's is its press, a radio button's its click; a label's or a frame's goes to the
        // next control that takes the focus.
        const c = d.items[at];
        if (c.tagName === 'BUTTON') c.click();
        else if (c.input) { c.input.focus(); c.input.click(); }
        else {
          const next = d.items.slice(at + 1).find((n) => !n.hidden && (n.tagName === 'INPUT' || n.tagName === 'BUTTON' || n.input));
          if (next) TovikModal.focusControl(next, true);
        }
        return true;
      }
      // Tab and Shift+Tab go round the dialog's tab stops in template order, on from the focused
      // control's place, also when it is no tab stop itself (a radio button just clicked).
      const n = d.items.length;
      const place = d.items.findIndex((c) => c === document.activeElement || c.input === document.activeElement);
      const start = place < 0 ? (e.shiftKey ? 0 : n - 1) : place;
      for (let step = 1; step <= n; ++step) {
        const to = d.items[(start + (e.shiftKey ? n - step : step)) % n];
        if (TovikModal.isTabStop(to)) { TovikModal.focusControl(to, true); return true; }
      }
      return true;
    },

    // The system's rule: a control with the tab-stop style, and of a radio group its checked button
    // alone (no stop for a group with none checked).
    isTabStop: function (control) {
      if (control.hidden || control.disabled) return false;
      if (control.input && control.input.type === 'radio') return control.input.checked && !control.input.disabled;
      return control.tabIndex === 0;
    },

    focusControl: function (control, select) {
      const target = control.input || control;
      target.focus();
      if (select && target.tagName === 'INPUT' && target.type === 'text') target.select();
    },
    // A dialog that asks nothing (no edit box, no radio button: the about box) is described by its
    // texts, read with its name when it opens: once its controls are in, before the browser tells
    // of the focus in it.
    describeByTexts: function (d) {
      if (d.el.hasAttribute('aria-describedby')) return;
      if (d.items.some((c) => c.tagName === 'INPUT' || c.input)) return;
      const texts = d.items.filter((c) => c.classList.contains('static') && !c.hidden && c.textContent.trim());
      texts.forEach((t, i) => { t.id = d.el.id + '-text' + i; });
      if (texts.length) d.el.setAttribute('aria-describedby', texts.map((t) => t.id).join(' '));
    },
    focusFirstTabStop: function (serial) {
      const d = TovikModal.dialogs[serial - 1];
      const first = d.items.find(TovikModal.isTabStop);
      if (first) TovikModal.focusControl(first, true);
    },
    controlOf: function (serial, id) {
      const d = TovikModal.dialogs[serial - 1];
      return d ? d.controls.get(id) : undefined;
    },
    editText: function (serial, id) {
      const c = TovikModal.controlOf(serial, id);
      return c && c.tagName === 'INPUT' ? c.value : null;
    },
    setEditText: function (serial, id, text) {
      const c = TovikModal.controlOf(serial, id);
      if (c && c.tagName === 'INPUT') c.value = text;
    },
    // Still a text box: only the keyboard a touch screen offers for it changes.
    setEditNumeric: function (serial, id) {
      const c = TovikModal.controlOf(serial, id);
      if (c && c.tagName === 'INPUT') c.inputMode = 'numeric';
    },
    radioChecked: function (serial, id) {
      const c = TovikModal.controlOf(serial, id);
      return c && c.input ? (c.input.checked ? 1 : 0) : -1;
    },
    setRadioChecked: function (serial, id, on) {
      const c = TovikModal.controlOf(serial, id);
      if (c && c.input) c.input.checked = !!on;
    },
    focusDialogControl: function (serial, id, select) {
      const c = TovikModal.controlOf(serial, id);
      if (c) TovikModal.focusControl(c, select);
    },
    closeDialog: function (serial) {
      const dialogs = TovikModal.dialogs;
      const d = dialogs[serial - 1];
      if (!d || dialogs[dialogs.length - 1] !== d) return;
      dialogs.pop();
      TovikModal.depth--;
      TovikModal.layerDown(d.el);
    },

    // The browser's file chooser; the chosen file's name, or null when none was chosen. A browser
    // that fires no cancel when the chooser is dismissed still gives the page its focus back: a
    // focus without a change since then is taken as cancelled (the change may come just after it).
    chooseFile: function () {
      return new Promise((resolve) => {
        const input = TovikElements.el('input', 'file-chooser', TovikElements.pageRoot());
        input.type = 'file';
        let settled = false, left = false, timer = 0;
        const settle = (name) => {
          if (settled) return;
          settled = true;
          clearTimeout(timer);
          window.removeEventListener('blur', onBlur);
          window.removeEventListener('focus', onFocus);
          const file = input.files && input.files[0];
          input.remove();
          resolve(name === undefined ? (file ? file.name : null) : name);
        };
        const onBlur = () => { left = true; };
        const onFocus = () => {
          if (left && !timer) timer = setTimeout(() => settle(null), 500);
        };
        window.addEventListener('blur', onBlur);
        window.addEventListener('focus', onFocus);
        input.addEventListener('change', () => settle(undefined));
        input.addEventListener('cancel', () => settle(null));
        input.click();
      });
    },
  },

  tovik_message_box__deps: ['$Asyncify', '$TovikModal'],
  tovik_message_box: function (text, caption) {
    return Asyncify.handleAsync(() => TovikModal.messageBox(UTF8ToString(text), UTF8ToString(caption)));
  },
  tovik_text_width__deps: ['$TovikModal'],
  tovik_text_width: function (face, px, text) { return TovikModal.textWidth(UTF8ToString(face), px, UTF8ToString(text)); },
  tovik_open_dialog__deps: ['$TovikModal'],
  tovik_open_dialog: function (caption, w, h, face, px) {
    return TovikModal.openDialog(UTF8ToString(caption), w, h, UTF8ToString(face), px);
  },
  tovik_add_dialog_control__deps: ['$TovikModal', '$TovikElements'],
  tovik_add_dialog_control: function (d, id, kind, style, x, y, w, h, text, iconUrl) {
    TovikModal.addDialogControl(d, id, kind, style, x, y, w, h, UTF8ToString(text), TovikElements.fileUrl(iconUrl));
  },
  tovik_focus_first_tab_stop__deps: ['$TovikModal'],
  tovik_focus_first_tab_stop: function (d) { TovikModal.focusFirstTabStop(d); },
  tovik_edit_text_size__deps: ['$TovikModal'],
  tovik_edit_text_size: function (d, id) {
    const text = TovikModal.editText(d, id);
    return text === null || text === undefined ? 0 : lengthBytesUTF8(text) + 1;
  },
  tovik_edit_text__deps: ['$TovikModal'],
  tovik_edit_text: function (d, id, buffer, size) { stringToUTF8(TovikModal.editText(d, id) || '', buffer, size); },
  tovik_set_edit_text__deps: ['$TovikModal'],
  tovik_set_edit_text: function (d, id, text) { TovikModal.setEditText(d, id, UTF8ToString(text)); },
  tovik_set_edit_numeric__deps: ['$TovikModal'],
  tovik_set_edit_numeric: function (d, id) { TovikModal.setEditNumeric(d, id); },
  tovik_radio_checked__deps: ['$TovikModal'],
  tovik_radio_checked: function (d, id) { return TovikModal.radioChecked(d, id); },
  tovik_set_radio_checked__deps: ['$TovikModal'],
  tovik_set_radio_checked: function (d, id, on) { TovikModal.setRadioChecked(d, id, on); },
  tovik_focus_dialog_control__deps: ['$TovikModal'],
  tovik_focus_dialog_control: function (d, id, select) { TovikModal.focusDialogControl(d, id, !!select); },
  tovik_close_dialog__deps: ['$TovikModal'],
  tovik_close_dialog: function (d) { TovikModal.closeDialog(d); },
  tovik_choose_file__deps: ['$Asyncify', '$TovikModal'],
  tovik_choose_file: function (buffer, size) {
    return Asyncify.handleAsync(async () => {
      const name = await TovikModal.chooseFile();
      if (!name) return 0;
      stringToUTF8(name, buffer, size);
      return 1;
    });
  },
});
