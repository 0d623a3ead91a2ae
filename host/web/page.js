// The page's side of the browser host, run before the game's code (emcc --pre-js): the address's
// query as the game's argument and progress on IndexedDB. (Sound resumes at the first touch by
// itself: SDL's audio asks emscripten to resume its context on the first key, click or touch.)
Module['arguments'] = [window.location.search];

// The progress folder (PageStorage.cpp) is read back from IndexedDB before main runs.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('gs-progress');
  FS.syncfs(true, function (error) {
    if (error) console.error('gleamseeker: cannot read the kept progress: ' + error);
    removeRunDependency('gs-progress');
  });
});

// Copies the folder to IndexedDB after each commit; a commit during a copy queues one more.
var gsSyncing = false;
var gsSyncAgain = false;
Module['gsSyncStorage'] = function () {
  if (gsSyncing) {
    gsSyncAgain = true;
    return;
  }
  gsSyncing = true;
  FS.syncfs(false, function (error) {
    gsSyncing = false;
    if (error) console.error('gleamseeker: cannot keep the progress: ' + error);
    if (gsSyncAgain) {
      gsSyncAgain = false;
      Module['gsSyncStorage']();
    }
  });
};
// True when every commit so far is in IndexedDB (the check waits for it before reloading).
Module['gsStorageKept'] = function () {
  return !gsSyncing && !gsSyncAgain;
};
