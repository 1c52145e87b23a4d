// Test programs under node: the host's folders appear where the page has its packed files
// (BUBBLECUB_WASM_MOUNTS="/assets=HOST|..."), and the SDL_ variables reach the program.
// Plain ES5-style loops: the toolchain's JS optimizer mangles destructuring.
Module.preRun = [].concat(Module.preRun || [], function () {
  var mounts = (process.env.BUBBLECUB_WASM_MOUNTS || '').split('|').filter(Boolean);
  for (var i = 0; i < mounts.length; ++i) {
    var at = mounts[i].split('=')[0];
    var host = mounts[i].slice(at.length + 1);
    FS.mkdirTree(at);
    FS.mount(NODEFS, { root: host }, at);
  }
  Object.keys(process.env).forEach(function (name) {
    if (name.indexOf('SDL_') === 0) ENV[name] = process.env[name];
  });
});
