// The page's half of the browser build (prepended to Emscripten's loader). The program's half
// is engine/platform/BrowserPage: it runs the frames and says when the game first accepts
// input; engine writes end with fsync, which web/library_woodcurl.js hands to the
// storage below.
Module.woodcurl = (function () {
  const page = window.woodcurlPage || { status() {}, progress() {}, warn() {}, fail() {} };
  const started = performance.now();
  const state = {
    interactiveMs: null, // from the start of the page's script to the first menu frame shown
    exitCode: null,
    lastErrors: [],
  };

  // --- Frames: the engine's loop runs at the page's animation frames (Emscripten's main loop).
  // A hidden page gets none, yet must hear that it is paused: a change of visibility runs one
  // frame at once (engine/platform/BrowserPage).
  document.addEventListener('visibilitychange', () => {
    if (runtimeInitialized && Module._woodcurl_page_visibility_changed) Module._woodcurl_page_visibility_changed();
  });
  const frames = () => (Module._woodcurl_page_frames ? Module._woodcurl_page_frames() : 0);

  function interactive() {
    if (state.interactiveMs === null) {
      state.interactiveMs = performance.now() - started;
      page.ready();
    }
  }

  // --- Saves: the data folder /data is IndexedDB's (IDBFS), read in before the program starts
  // and written out after every durable write. Storage the browser refuses (a private window,
  // blocked site data) leaves the folder in memory: the game plays, and the page says that
  // nothing will be kept.
  const storage = {
    available: true,
    flushing: false,
    dirty: false,
    waiters: [],
    refuse(err) {
      if (!this.available) return;
      this.available = false;
      console.warn('woodcurl: the browser refuses storage, progress is kept only until the tab closes:', String(err && err.message || err));
      page.warn('Your progress cannot be saved in this window (private browsing or blocked site data). The game plays, but nothing is kept once the tab is closed.');
    },
    mount() {
      FS.mkdir('/data');
      // Emscripten's IDBFS stops the program outright when there is no IndexedDB at all.
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        this.refuse('no IndexedDB');
        return;
      }
      try {
        FS.mount(IDBFS, {}, '/data');
      } catch (err) {
        this.refuse(err);
        return;
      }
      addRunDependency('woodcurl-saves');
      try {
        FS.syncfs(true, (err) => {
          if (err) this.refuse(err);
          removeRunDependency('woodcurl-saves');
        });
      } catch (err) {
        this.refuse(err);
        removeRunDependency('woodcurl-saves');
      }
    },
    flushSoon() {
      if (!this.available) return;
      this.dirty = true;
      if (this.flushing) return;
      this.flushing = true;
      // After the program's current call: by then a temporary file has been renamed into place.
      setTimeout(() => this.flush(), 0);
    },
    flush() {
      this.dirty = false;
      FS.syncfs(false, (err) => {
        if (err) this.refuse(err);
        if (this.dirty && this.available) {
          this.flush();
          return;
        }
        this.flushing = false;
        this.dirty = false;
        const waiters = this.waiters.splice(0);
        waiters.forEach((resolve) => resolve());
      });
    },
    // Resolves once everything written so far is in IndexedDB.
    idle() {
      if (!this.flushing) return Promise.resolve();
      return new Promise((resolve) => this.waiters.push(resolve));
    },
  };

  // Browsers start sound only after a gesture: the first touch, click or key resumes it.
  function resumeAudio() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (const id in AL.contexts) {
      const context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
    }
  }
  for (const type of ['pointerdown', 'touchend', 'keydown'])
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });

  return { state, storage, frames, interactive, page };
})();

Module.arguments = ['--data-dir', '/data'];
Module.canvas = document.getElementById('canvas');
Module.preRun = (Module.preRun || []).concat([() => Module.woodcurl.storage.mount()]);

// The engine's log comes on stderr, one line a message: errors reach the console as errors.
Module.print = (text) => console.log(text);
Module.printErr = (text) => {
  if (/^\[error/.test(text) || /^woodcurl: /.test(text)) {
    Module.woodcurl.state.lastErrors.push(text);
    console.error(text);
  } else if (/^\[warning/.test(text)) {
    console.warn(text);
  } else {
    console.log(text);
  }
};
Module.setStatus = (text) => {
  const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
  if (m) Module.woodcurl.page.progress(Number(m[1]) / Number(m[2]));
  else if (text) Module.woodcurl.page.status(text);
};
Module.onExit = (code) => {
  Module.woodcurl.state.exitCode = code;
  if (code !== 0) Module.woodcurl.page.fail(Module.woodcurl.state.lastErrors.slice(-3).join('\n') || ('The game stopped (code ' + code + ').'));
};
Module.onAbort = (what) => {
  Module.woodcurl.page.fail('The game stopped: ' + what);
};
