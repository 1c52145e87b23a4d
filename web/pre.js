// The page's side of the game: the command line from the address, the profile folder kept in
// IndexedDB, and the canvas. Under node (headless runs) the real command line is used.
// Plain ES5-style code: the toolchain's JS optimizer mangles destructuring.
if (typeof window === 'object') {
  (function () {
    // Only these parameters become options, so an address cannot point the game at other files.
    var flags = { autoplay: '--autoplay', mute: '--mute' };
    var values = { seed: '--seed', level: '--level', lang: '--lang' };
    var args = ['--data-dir', '/profile'];
    new URLSearchParams(window.location.search).forEach(function (value, key) {
      if (flags.hasOwnProperty(key) && value !== '0' && value !== 'false') args.push(flags[key]);
      else if (values.hasOwnProperty(key) && /^[A-Za-z0-9_]{1,32}$/.test(value)) args.push(values[key], value);
    });
    Module.arguments = args;
    Module.canvas = Module.canvas || document.getElementById('canvas');

    Module.preRun = [].concat(Module.preRun || [], function () {
      FS.mkdir('/profile');
      FS.mount(IDBFS, {}, '/profile');
      addRunDependency('profile');
      FS.syncfs(true, function (error) {
        if (error) console.error('The saved profile could not be read:', error);
        removeRunDependency('profile');
      });
    });

    // One copy to IndexedDB at a time; a save during a copy is copied right after it. A copy can
    // fail when the store replaces a file while it is being read: the next copy finds it settled.
    var syncing = false;
    var again = false;
    var failures = 0;
    Module.profileSyncs = 0;
    Module.profileIdle = function () {
      return !syncing && !again;
    };
    Module.syncProfile = function () {
      if (syncing) {
        again = true;
        return;
      }
      syncing = true;
      FS.syncfs(false, function (error) {
        failures = error ? failures + 1 : 0;
        if (failures > 3) console.error('The profile could not be saved:', error);
        else if (error) again = true;
        syncing = false;
        Module.profileSyncs += 1;
        if (again) {
          again = false;
          Module.syncProfile();
        }
      });
    };
  })();
}
