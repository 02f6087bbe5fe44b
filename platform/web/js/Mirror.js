// The view's accessible mirror: the program's description of what the view shows, as elements
// over the canvas at the items' places: what a screen reader reads, explores by touch and presses.
// Nothing of it is seen: the canvas shows through. A mouse press on it is the canvas's, at the same
// point; a click without one (a screen reader's or a switch's press) is the item's own press, where
// the program says. What the program says of each screen is told through two live regions of their
// own, politely or (the verdict) at once, so that each change is said once and whole; the items
// themselves are read, not told. The canvas, which has the focus, is an application: a screen
// reader hands it the keys. Also the accessible names of dialog controls.
mergeInto(LibraryManager.library, {
  $TovikMirror__deps: ['$TovikConst', '$TovikQueue', '$TovikElements', '$TovikFrame', '$TovikModal'],
  $TovikMirror: {
    root: null, layer: null, polite: null, alert: null, items: [], press: null, pointerDown: false, hint: null, untold: null,
    focusCame: false,

    // The frame is gone: the next frame's screens start a mirror of their own.
    forget: function () {
      TovikMirror.root = null;
      TovikMirror.items = [];
      TovikMirror.hint = TovikMirror.untold = null;
      TovikMirror.focusCame = false;
    },
    made: function () {
      const m = TovikMirror, el = TovikElements.el, frame = TovikFrame;
      if (m.root) return m;
      const root = el('div', 'view-mirror', frame.el);
      root.setAttribute('role', 'group');
      // The view's content: an application with nothing in it is taken for a plain control by
      // Orca, which then reads the whole page aloud, the keys its own, on each load-complete
      // (Chromium sends more of them as it turns on more of its accessibility for a screen reader).
      root.id = 'view-mirror';
      frame.view.setAttribute('aria-owns', root.id);
      m.layer = el('div', 'mirror-layer', root);
      // Beside the view, not in it: what is said is not read again as the view's text. The page's
      // own where it has them (index.html), there from the start and outside the frame that a modal
      // window makes inert: a region that comes into the accessibility tree with its words already
      // in it says nothing (Firefox), as the title would with the frame just made, or the first
      // question with the frame live again after the settings dialog.
      const region = (id, politeness) => {
        let r = document.getElementById(id);
        if (!r) {
          r = el('div', 'mirror-speech', frame.el);
          r.setAttribute('aria-live', politeness);
        }
        r.textContent = '';
        return r;
      };
      m.polite = region('tovik-polite', 'polite');
      m.alert = region('tovik-alert', 'assertive');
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
      frame.view.addEventListener('focus', () => { m.focusCame = true; });
      // The description the view went without while it had the focus is back as the focus leaves,
      // for the screen reader to read as the focus comes back.
      frame.view.addEventListener('blur', () => {
        if (m.hint === null) return;
        TovikElements.setDescription(frame.view, m.hint);
        m.hint = m.untold = null;
      });
      m.root = root;
      return m;
    },
    // Over the view's client area only, never over the caption or the menu bar: while the frame is
    // minimised the view has no place (and the mirror is hidden), so it keeps the last one.
    place: function () {
      const m = TovikMirror, frame = TovikFrame;
      if (!m.root || frame.minimized) return;
      m.root.style.left = frame.view.offsetLeft + 'px';
      m.root.style.top = frame.view.offsetTop + 'px';
      m.root.style.width = frame.clientWidth + 'px';
      m.root.style.height = frame.clientHeight + 'px';
    },
    screen: function (name, description, pressable, x, y) {
      const m = TovikMirror.made();
      TovikMirror.place();
      m.root.setAttribute('aria-label', name);
      TovikElements.setDescription(m.root, description);
      const view = TovikFrame.view;
      view.setAttribute('aria-label', name);
      // A screen reader says a new description of the view that has the focus at once, before what
      // the live regions tell of the new screen a moment later (the result's hint before its lines):
      // while it has the focus, the view goes without one, and a new one is told after the screen.
      // The first screen the focus comes back to is read with the focus, description and all.
      const was = view.getAttribute('aria-description');
      const stayed = document.activeElement === view && !m.focusCame;
      m.focusCame = false;
      if (stayed && (m.hint !== null || (was !== null && was !== description))) {
        if (description !== (m.hint === null ? was : m.hint)) m.untold = description;
        m.hint = description;
        TovikElements.setDescription(view, '');
      } else {
        m.hint = null;
        TovikElements.setDescription(view, description);
      }
      m.press = pressable ? [x, y] : null;
    },
    remove: function (index) {
      const m = TovikMirror.made();
      const [gone] = m.items.splice(index, 1);
      if (gone) gone.el.remove();
    },
    // The new text in the one region, the other emptied: what is no longer to be said is gone. Told
    // politely, the screen after a mark's pause has come: the mark has gone from it, out of the tree
    // and from over the view, whether or not the program has taken it from its list yet.
    speak: function (text, atOnce) {
      const m = TovikMirror.made();
      if (!atOnce) m.items.forEach((i) => { if (i.mark) i.el.hidden = true; });
      if (!atOnce && m.untold) {
        if (!text.includes(m.untold)) text += '。' + m.untold;
        m.untold = null;
      }
      (atOnce ? m.polite : m.alert).textContent = '';
      (atOnce ? m.alert : m.polite).textContent = text;
    },
    // item.role: a TovikConst.MirrorRole. A mark (the verdict's ○ or ×) is a picture that reads as
    // what it means, its description.
    item: function (index, added, mark, item) {
      const m = TovikMirror.made(), el = TovikElements.el, Role = TovikConst.MirrorRole;
      if (added) {
        const e = el(item.role === Role.Button ? 'button' : 'div', 'mirror-item', m.layer);
        if (item.role === Role.Button) { e.type = 'button'; e.tabIndex = -1; }
        if (item.role === Role.Graphic || mark) e.setAttribute('role', 'img');
        e.style.left = item.left + 'px';
        e.style.top = item.top + 'px';
        e.style.width = (item.right - item.left) + 'px';
        e.style.height = (item.bottom - item.top) + 'px';
        m.items[index] = { el: e, mark };
      }
      const mirrored = m.items[index];
      if (!mirrored) return;
      mirrored.press = item.press;
      if (mirrored.mark) mirrored.el.setAttribute('aria-label', item.description || item.name);
      else if (item.role === Role.Graphic) mirrored.el.setAttribute('aria-label', item.name);
      else if (mirrored.el.textContent !== item.name) mirrored.el.textContent = item.name;
      if (!mirrored.mark) TovikElements.setDescription(mirrored.el, item.description);
    },

    // A dialog's control as assistive technology reads it: an edit box by the name the program
    // gives it; a group box as the group of the controls inside its frame, named by its caption
    // (with radio buttons, one radio group), so that the caption is read as the focus enters it.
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
        const members = d.items.filter((c) => c !== control && !c.classList.contains('group-box') && inside(c));
        const radios = members.filter((c) => c.input && c.input.type === 'radio');
        control.setAttribute('role', radios.length ? 'radiogroup' : 'group');
        control.setAttribute('aria-label', name || control.textContent.trim());
        TovikElements.setDescription(control, description);
        if (members.length) {
          members.forEach((c) => { if (!c.id) c.id = 'd' + serial + 'c' + d.items.indexOf(c); });
          control.setAttribute('aria-owns', members.map((c) => c.id).join(' '));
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
  tovik_mirror_speak__deps: ['$TovikMirror'],
  tovik_mirror_speak: function (text, atOnce) { TovikMirror.speak(UTF8ToString(text), !!atOnce); },
  tovik_mirror_item: function (index, added, mark, role, name, description, l, t, r, b, pressable, x, y) {
    TovikMirror.item(index, !!added, !!mark, { role, name: UTF8ToString(name), description: UTF8ToString(description),
                                                left: l, top: t, right: r, bottom: b, press: pressable ? [x, y] : null });
  },
  tovik_describe_dialog_control__deps: ['$TovikMirror'],
  tovik_describe_dialog_control: function (d, index, name, description) {
    TovikMirror.describeDialogControl(d, index, UTF8ToString(name), UTF8ToString(description));
  },
});
