// The web probe's side in the page: pixels copied out, modal windows watched, and the DOM events
// a user's input gives, dispatched to the page's elements.
Module.probe = (function () {
  'use strict';

  // RGBA bytes to 0x00RRGGBB pixels at heap[at...].
  function copyPixels(data, heap, at) {
    for (let i = 0, n = data.length / 4; i < n; ++i)
      heap[at + i] = (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
  }

  return { copyPixels };
})();
