// Drive C:'s folder in the browser's storage starts loading as soon as the program's script
// runs, while its WebAssembly is still on the way (it comes before the program's own code, as
// --pre-js): opening the browser's database costs as much as the compile, and the two overlap.
// The program's load_drive (web_page.cpp) waits for the folder it names.
Module["qvStartDrive"] = function (path) {
  Module.qvDriveLoads = Module.qvDriveLoads || {};
  if (!Module.qvDriveLoads[path]) {
    Module.qvDriveLoads[path] = new Promise((resolve) => {
      FS.mkdir(path);
      FS.mount(IDBFS, {}, path);
      FS.syncfs(true, () => resolve());
    });
  }
  return Module.qvDriveLoads[path];
};
// The folder both pages' programs use for drive C: (mouse/web_main.cpp, tester/web_main.cpp).
Module["preInit"] = [() => Module["qvStartDrive"]("/drive")];
