// The canvases the program draws on: the view's (made by the frame) and the bitmaps', by integer
// handles. Coordinates from the program are the view's logical pixels; a canvas has the device's
// (ratio device pixels to one logical pixel), and every edge is rounded to a whole device pixel.
mergeInto(LibraryManager.library, {
  $TovikCanvas__deps: ['$TovikElements'],
  $TovikCanvas: {
    canvases: {},  // handle -> { canvas, ctx, ratio, textFill }
    nextId: 1,
    // The faces' typographic ascent as a share of the em (both 1802 / 2048): a text cell is one em
    // tall, its top at the cell's y, as the desktop builds lay it out.
    AscentPerEm: 1802 / 2048,
    add: function (canvas, ratio) {
      const id = TovikCanvas.nextId++;
      TovikCanvas.canvases[id] = { canvas, ctx: canvas.getContext('2d'), ratio };
      return id;
    },
    dev: function (c, r) { return Math.floor(c * r + 0.5); },
    cssColour: function (c) {
      return 'rgb(' + (c & 255) + ',' + ((c >> 8) & 255) + ',' + ((c >> 16) & 255) + ')';
    },
    // The CSS font the page draws a face in, at a size in logical pixels on a canvas of ratio r.
    cssFont: function (face, px, r) { return (px * r) + 'px ' + TovikElements.family(face) + ', serif'; },

    rectangle: function (id, left, top, right, bottom, brush) {
      const c = TovikCanvas.canvases[id];
      if (!c) return;
      const r = c.ratio, dev = TovikCanvas.dev;
      const x0 = dev(left, r), y0 = dev(top, r), x1 = dev(right, r), y1 = dev(bottom, r);
      const pen = Math.max(1, Math.round(r));
      c.ctx.fillStyle = '#000';
      c.ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
      if (x1 - x0 > 2 * pen && y1 - y0 > 2 * pen) {
        c.ctx.fillStyle = TovikCanvas.cssColour(brush);
        c.ctx.fillRect(x0 + pen, y0 + pen, x1 - x0 - 2 * pen, y1 - y0 - 2 * pen);
      }
    },

    textWidth: function (ctx, text, r) { return Math.round(ctx.measureText(text).width / r); },

    // One line with the top-left of its cell at (x, y); the cell filled first when opaque.
    line: function (c, text, x, y, px, opaque, bk) {
      const r = c.ratio, dev = TovikCanvas.dev;
      if (opaque && text.length) {
        c.ctx.fillStyle = TovikCanvas.cssColour(bk);
        const x0 = dev(x, r), y0 = dev(y, r);
        c.ctx.fillRect(x0, y0, dev(x + TovikCanvas.textWidth(c.ctx, text, r), r) - x0, dev(y + px, r) - y0);
      }
      c.ctx.fillStyle = c.textFill;
      c.ctx.fillText(text, x * r, (y + px * TovikCanvas.AscentPerEm) * r);
    },

    prepareText: function (c, face, px, colour) {
      c.ctx.font = TovikCanvas.cssFont(face, px, c.ratio);
      c.ctx.textBaseline = 'alphabetic';
      c.ctx.textAlign = 'left';
      c.textFill = TovikCanvas.cssColour(colour);
    },

    textOut: function (id, x, y, text, face, px, colour, opaque, bk) {
      const c = TovikCanvas.canvases[id];
      if (!c) return;
      TovikCanvas.prepareText(c, face, px, colour);
      TovikCanvas.line(c, text, x, y, px, opaque, bk);
    },

    // Lines broken at line feeds only, from the top down, each centred when asked, all clipped to
    // the rectangle; the height of the text.
    drawText: function (id, text, left, top, right, bottom, centre, face, px, colour, opaque, bk) {
      const c = TovikCanvas.canvases[id];
      const lines = text.split('\n').map((l) => TovikElements.parseMnemonic(l.replace(/\r$/, '')).shown);
      if (!c) return lines.length * px;
      const r = c.ratio, dev = TovikCanvas.dev;
      c.ctx.save();
      const x0 = dev(left, r), y0 = dev(top, r);
      c.ctx.beginPath();
      c.ctx.rect(x0, y0, dev(right, r) - x0, dev(bottom, r) - y0);
      c.ctx.clip();
      TovikCanvas.prepareText(c, face, px, colour);
      let y = top;
      for (const l of lines) {
        let x = left;
        if (centre) {
          // Rounded down for narrow and too-wide lines alike, so the odd pixel always falls on the
          // same side.
          const spare = right - left - TovikCanvas.textWidth(c.ctx, l, r);
          x += spare >= 0 ? Math.floor(spare / 2) : -Math.floor((-spare + 1) / 2);
        }
        if (y < bottom) TovikCanvas.line(c, l, x, y, px, opaque, bk);
        y += px;
      }
      c.ctx.restore();
      return y - top;
    },

    // ratio: drawn on as the view at that ratio is (a test's drawing of what the view shows).
    createBitmap: function (width, height, rgba, ratio) {
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const id = TovikCanvas.add(canvas, ratio || 1);
      TovikCanvas.canvases[id].ctx.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      return id;
    },

    deleteCanvas: function (id) { delete TovikCanvas.canvases[id]; },

    // A canvas of its own with the same pixels; null for an empty one.
    copyOf: function (canvas) {
      if (!canvas.width || !canvas.height) return null;
      const copy = document.createElement('canvas');
      copy.width = canvas.width;
      copy.height = canvas.height;
      copy.getContext('2d').drawImage(canvas, 0, 0);
      return copy;
    },

    bitBlt: function (to, x, y, width, height, from, sx, sy) {
      const t = TovikCanvas.canvases[to], f = TovikCanvas.canvases[from];
      if (!t || !f) return;
      // Only the part of the block that lies inside the source is copied.
      const left = Math.max(sx, 0), top = Math.max(sy, 0);
      const right = Math.min(sx + width, f.canvas.width), bottom = Math.min(sy + height, f.canvas.height);
      if (right <= left || bottom <= top) return;
      const dx = x + left - sx, dy = y + top - sy, r = t.ratio, dev = TovikCanvas.dev;
      const x0 = dev(dx, r), y0 = dev(dy, r);
      t.ctx.imageSmoothingEnabled = false;
      t.ctx.drawImage(f.canvas, left, top, right - left, bottom - top, x0, y0,
                      dev(dx + right - left, r) - x0, dev(dy + bottom - top, r) - y0);
    },

    loadFonts: async function () {
      if (!document.fonts) return;
      await Promise.all([document.fonts.load('16px "Tovik Mincho"', '元'), document.fonts.load('12px "Tovik PGothic"', '元')]);
    },
  },

  tovik_rectangle__deps: ['$TovikCanvas'],
  tovik_rectangle: function (c, l, t, r, b, brush) { TovikCanvas.rectangle(c, l, t, r, b, brush); },
  tovik_text_out__deps: ['$TovikCanvas'],
  tovik_text_out: function (c, x, y, text, face, px, colour, opaque, bk) {
    TovikCanvas.textOut(c, x, y, UTF8ToString(text), UTF8ToString(face), px, colour, !!opaque, bk);
  },
  tovik_draw_text__deps: ['$TovikCanvas'],
  tovik_draw_text: function (c, text, l, t, r, b, centre, face, px, colour, opaque, bk) {
    return TovikCanvas.drawText(c, UTF8ToString(text), l, t, r, b, !!centre, UTF8ToString(face), px, colour, !!opaque, bk);
  },
  tovik_create_bitmap__deps: ['$TovikCanvas'],
  tovik_create_bitmap: function (w, h, rgba) { return TovikCanvas.createBitmap(w, h, HEAPU8.subarray(rgba, rgba + w * h * 4)); },
  tovik_delete_canvas__deps: ['$TovikCanvas'],
  tovik_delete_canvas: function (c) { TovikCanvas.deleteCanvas(c); },
  tovik_bit_blt__deps: ['$TovikCanvas'],
  tovik_bit_blt: function (to, x, y, w, h, from, sx, sy) { TovikCanvas.bitBlt(to, x, y, w, h, from, sx, sy); },
  tovik_load_fonts__deps: ['$Asyncify', '$TovikCanvas'],
  tovik_load_fonts: function () {
    // Loaded already (the page asks for them before the program arrives): no pause. Not while
    // the pause's rewind comes back through here, which must end in handleAsync.
    const loaded = () => !document.fonts ||
      (document.fonts.check('16px "Tovik Mincho"', '元') && document.fonts.check('12px "Tovik PGothic"', '元'));
    if (Asyncify.state === Asyncify.State.Normal && loaded()) return 1;
    return Asyncify.handleAsync(async () => {
      try { await TovikCanvas.loadFonts(); return 1; } catch (e) { return 0; }
    });
  },
});
