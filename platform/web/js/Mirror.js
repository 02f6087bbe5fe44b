// The view's accessible mirror: the program's description of what the view shows, as elements
// over the canvas at the items' places: what a screen reader reads, explores by touch and presses.
// Nothing of it is seen: the canvas shows through. A mouse press on it is the canvas's, at the same
// point; a click without one (a screen reader's or a switch's press) is the item's own press, where
// the program says. Texts of a new screen and renamed texts are told politely, an item that appears
// over a screen that stays (the verdict) at once. Also the accessible names of dialog controls.
mergeInto(LibraryManager.library, {
  $TovikMirror__deps: ['$TovikConst', '$TovikQueue', '$TovikElements', '$TovikFrame', '$TovikModal'],
  $TovikMirror: {
    root: null, polite: null, buttons: null, alert: null, items: [], press: null, pointerDown: false,

    // The frame is gone: the next frame's screens start a mirror of their own.
    forget: function () {
      TovikMirror.root = null;
      TovikMirror.items = [];
    },
    made: function () {
      const m = TovikMirror, el = TovikElements.el, frame = TovikFrame;
      if (m.root) return m;
      const root = el('div', 'view-mirror', frame.el);
      root.setAttribute('role', 'group');
      m.polite = el('div', 'mirror-layer', root);
      m.polite.setAttribute('aria-live', 'polite');
      m.buttons = el('div', 'mirror-layer', root);
      m.alert = el('div', 'mirror-layer', root);
      m.alert.setAttribute('aria-live', 'assertive');
      root.addEventListener('mousedown', (e) => {
        e.preventDefault();  // the canvas keeps the focus
        const r = frame.view.getBoundingClientRect();
        if (e.clientX < r.left || e.clientX >= r.right || e.clientY < r.top || e.clientY >= r.bottom) return;
        m.pointerDown = true;
        frame.view.dispatchEvent(new MouseEvent('mousedown', e));
      });
      root.addEventListener('click', (e) => {
        if (m.pointerDown) { m.pointerDown = false; return; }
        const item = m.items.find((i) => i.el === e.target.closest('.mirror-item'));
        const at = item ? item.press : m.press;
        if (at && !TovikModal.depth && !frame.ended) TovikQueue.post(TovikConst.EventKind.LButtonDown, frame.viewId, at[0], at[1]);
      });
      m.root = root;
      return m;
    },
    place: function (m) {
      const frame = TovikFrame;
      m.root.style.left = frame.view.offsetLeft + 'px';
      m.root.style.top = frame.view.offsetTop + 'px';
      m.root.style.width = frame.clientWidth + 'px';
      m.root.style.height = frame.clientHeight + 'px';
    },
    screen: function (name, description, pressable, x, y) {
      const m = TovikMirror.made();
      TovikMirror.place(m);
      m.root.setAttribute('aria-label', name);
      TovikElements.setDescription(m.root, description);
      m.press = pressable ? [x, y] : null;
    },
    remove: function (index) {
      const m = TovikMirror.made();
      const [gone] = m.items.splice(index, 1);
      if (gone) gone.el.remove();
    },
    // item.role: a TovikConst.MirrorRole.
    item: function (index, added, alert, item) {
      const m = TovikMirror.made(), el = TovikElements.el, Role = TovikConst.MirrorRole;
      if (added) {
        const e = item.role === Role.Button ? el('button', 'mirror-item', m.buttons)
                                            : el('div', 'mirror-item', alert ? m.alert : m.polite);
        if (item.role === Role.Button) { e.type = 'button'; e.tabIndex = -1; }
        if (item.role === Role.Graphic) e.setAttribute('role', 'img');
        e.style.left = item.left + 'px';
        e.style.top = item.top + 'px';
        e.style.width = (item.right - item.left) + 'px';
        e.style.height = (item.bottom - item.top) + 'px';
        m.items[index] = { el: e };
      }
      const mirrored = m.items[index];
      if (!mirrored) return;
      mirrored.press = item.press;
      if (item.role === Role.Graphic) mirrored.el.setAttribute('aria-label', item.name);
      else if (mirrored.el.textContent !== item.name) mirrored.el.textContent = item.name;
      TovikElements.setDescription(mirrored.el, item.description);
    },

    // A dialog's control as assistive technology reads it: an edit box by the name the program
    // gives it; the radio buttons in a group box as one radio group named by its caption.
    describeDialogControl: function (serial, index, name, description) {
      const d = TovikModal.dialogs[serial - 1];
      const control = d && d.items[index];
      if (!control) return;
      if (control.tagName === 'INPUT') {
        if (name) control.setAttribute('aria-label', name);
        TovikElements.setDescription(control, description);
      } else if (control.classList.contains('group-box')) {
        const box = control.getBoundingClientRect();
        const inside = (e) => {
          const r = e.getBoundingClientRect();
          return r.left >= box.left && r.right <= box.right && r.top >= box.top && r.bottom <= box.bottom;
        };
        const radios = d.items.filter((c) => c.input && c.input.type === 'radio' && inside(c));
        control.setAttribute('role', radios.length ? 'radiogroup' : 'group');
        control.setAttribute('aria-label', name || control.textContent.trim());
        TovikElements.setDescription(control, description);
        if (radios.length) {
          radios.forEach((r) => { if (!r.id) r.id = 'd' + serial + 'c' + d.items.indexOf(r); });
          control.setAttribute('aria-owns', radios.map((r) => r.id).join(' '));
        }
      }
    },
  },

  tovik_mirror_screen__deps: ['$TovikMirror'],
  tovik_mirror_screen: function (name, description, pressable, x, y) {
    TovikMirror.screen(UTF8ToString(name), UTF8ToString(description), !!pressable, x, y);
  },
  tovik_mirror_remove__deps: ['$TovikMirror'],
  tovik_mirror_remove: function (index) { TovikMirror.remove(index); },
  tovik_mirror_item__deps: ['$TovikMirror'],
  tovik_mirror_item: function (index, added, alert, role, name, description, l, t, r, b, pressable, x, y) {
    TovikMirror.item(index, !!added, !!alert, { role, name: UTF8ToString(name), description: UTF8ToString(description),
                                                left: l, top: t, right: r, bottom: b, press: pressable ? [x, y] : null });
  },
  tovik_describe_dialog_control__deps: ['$TovikMirror'],
  tovik_describe_dialog_control: function (d, index, name, description) {
    TovikMirror.describeDialogControl(d, index, UTF8ToString(name), UTF8ToString(description));
  },
});
