// The engine's durable writes (SQLite's commits, AtomicFile's replacements) end with fsync.
// In the page the saves live in memory and in IndexedDB beneath it: an fsync asks the page to
// copy the data folder into IndexedDB (web/woodcurl.js coalesces the copies), instead of
// Emscripten's own fsync, which would suspend the program in the middle of SQLite's call.
mergeInto(LibraryManager.library, {
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    if (Module.woodcurl) Module.woodcurl.storage.flushSoon();
    return 0;
  },
});
