// What the page's modules share: the page's root element, making elements, texts with mnemonics,
// the CSS family of each of the program's faces, and the program's pictures as addresses.
mergeInto(LibraryManager.library, {
  $TovikElements: {
    root: null,
    FaceOf: { 'ＭＳ 明朝': '"Tovik Mincho"', 'ＭＳ Ｐゴシック': '"Tovik PGothic"' },
    el: function (tag, className, parent) {
      const e = document.createElement(tag);
      if (className) e.className = className;
      if (parent) parent.appendChild(e);
      return e;
    },
    pageRoot: function () {
      if (!TovikElements.root) {
        TovikElements.root = document.getElementById('tovik') || TovikElements.el('div', null, document.body);
        TovikElements.root.id = 'tovik';
      }
      return TovikElements.root;
    },
    family: function (face) { return TovikElements.FaceOf[face] || '"Tovik PGothic"'; },
    // A text with mnemonics: "&&" shows one "&", a single "&" underlines the next character.
    parseMnemonic: function (text) {
      let shown = '', key = '', at = -1;
      for (let i = 0; i < text.length; ++i) {
        if (text[i] !== '&') { shown += text[i]; continue; }
        if (++i === text.length) break;
        if (text[i] !== '&' && at < 0) { at = shown.length; key = text[i].toUpperCase(); }
        shown += text[i];
      }
      return { shown, key, at };
    },
    mnemonicLabel: function (parent, text) {
      const m = TovikElements.parseMnemonic(text);
      if (m.at < 0) { parent.textContent = m.shown; return m; }
      parent.append(m.shown.slice(0, m.at));
      TovikElements.el('u', null, parent).textContent = m.shown[m.at];
      parent.append(m.shown.slice(m.at + 1));
      return m;
    },
    setDescription: function (e, text) {
      if (text) e.setAttribute('aria-description', text);
      else e.removeAttribute('aria-description');
    },
    // The program's address for a picture (a data: address of a compiled-in file); null for none.
    fileUrl: function (urlPointer) {
      return urlPointer ? UTF8ToString(urlPointer) : null;
    },
  },
});
