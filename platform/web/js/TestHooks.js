// The tests' hooks into the page, on Module.tovik, and nothing the program itself calls. They ship
// with the site because the browser tests (tests/web/play.py, firefox-check.html) drive the site
// as it is served: pixels, commandsSeen and the drawing are theirs; the probe uses them all.
mergeInto(LibraryManager.library, {
  // Named as a C function is, so that the build can ask for it by a name without a "$".
  tovik_install_test_hooks__deps: ['$TovikConst', '$TovikQueue', '$TovikCanvas'],
  tovik_install_test_hooks__postset: '_tovik_install_test_hooks();',
  tovik_install_test_hooks: function () {
    const hooks = {
      EventKind: TovikConst.EventKind,
      // Set to an array, it gets every command posted.
      commandsSeen: null,
      pending: function () { return TovikQueue.events.length; },
      // A canvas's pixels in a rectangle of its device pixels, as RGBA bytes.
      pixels: function (id, x, y, w, h) { return TovikCanvas.canvases[id].ctx.getImageData(x, y, w, h).data; },
      // The CSS font the page draws a face in, at a size in the canvas's pixels.
      font: function (face, px) { return TovikCanvas.cssFont(face, px, 1); },
      // The page's own drawing, for a test that draws a text as the view has it and compares.
      createBitmap: TovikCanvas.createBitmap,
      textOut: TovikCanvas.textOut,
      drawText: TovikCanvas.drawText,
      deleteCanvas: TovikCanvas.deleteCanvas,
    };
    // What the program's loop takes out next: a test may wrap it to see each event taken.
    Object.defineProperty(hooks, 'next', {
      get: () => TovikQueue.next,
      set: (next) => { TovikQueue.next = next; },
    });
    const post = TovikQueue.post;
    TovikQueue.post = function (kind, target, a, b) {
      post(kind, target, a, b);
      if (kind === TovikConst.EventKind.Command && hooks.commandsSeen) hooks.commandsSeen.push(a | 0);
    };
    Module.tovik = hooks;
  },
});
