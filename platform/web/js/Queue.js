// The page's one queue of events and the program's loop over it. Every input the page turns into
// a message, and every timer's tick, is posted here; the program's message loop (MessageLoop.cpp)
// takes them out one at a time through tovik_next_event, and sleeps (Asyncify) while the queue is
// empty, which lets the browser run. Events: { kind: TovikConst.EventKind, target, a, b } as
// page::Event.
mergeInto(LibraryManager.library, {
  $TovikQueue__deps: ['$TovikConst'],
  $TovikQueue: {
    events: [],
    wake: null,
    timers: {},  // timer id -> interval
    post: function (kind, target, a, b) {
      TovikQueue.events.push({ kind, target, a: a | 0, b: b | 0 });
      if (TovikQueue.wake) { const w = TovikQueue.wake; TovikQueue.wake = null; w(); }
    },
    next: async function () {
      while (!TovikQueue.events.length) await new Promise((resolve) => { TovikQueue.wake = resolve; });
      return TovikQueue.events.shift();
    },
    // A timer's event waits in the queue until it is taken out, and no second one joins it
    // meanwhile, as the system's timer messages do.
    setTimer: function (id, ms) {
      TovikQueue.killTimer(id);
      TovikQueue.timers[id] = setInterval(() => {
        if (!TovikQueue.events.some((e) => e.kind === TovikConst.EventKind.Timer && e.a === id))
          TovikQueue.post(TovikConst.EventKind.Timer, 0, id);
      }, ms);
    },
    killTimer: function (id) {
      clearInterval(TovikQueue.timers[id]);
      delete TovikQueue.timers[id];
      const at = TovikQueue.events.findIndex((e) => e.kind === TovikConst.EventKind.Timer && e.a === id);
      if (at >= 0) TovikQueue.events.splice(at, 1);
    },
  },

  tovik_next_event__deps: ['$Asyncify', '$TovikQueue'],
  tovik_next_event: function (out) {
    return Asyncify.handleAsync(async () => {
      const e = await TovikQueue.next();
      HEAP32[out >> 2] = e.kind;
      HEAP32[(out >> 2) + 1] = e.target;
      HEAP32[(out >> 2) + 2] = e.a;
      HEAP32[(out >> 2) + 3] = e.b;
    });
  },
  tovik_post__deps: ['$TovikQueue'],
  tovik_post: function (kind, target, a) { TovikQueue.post(kind, target, a, 0); },
  tovik_pending__deps: ['$TovikQueue'],
  tovik_pending: function () { return TovikQueue.events.length; },
  tovik_set_timer__deps: ['$TovikQueue'],
  tovik_set_timer: function (id, ms) { TovikQueue.setTimer(id, ms); },
  tovik_kill_timer__deps: ['$TovikQueue'],
  tovik_kill_timer: function (id) { TovikQueue.killTimer(id); },
});
