// Cursor files to and from drive C: a file dropped onto the page (or picked) is added as a
// cursor record, each saved cursor downloads in the other formats, and the editor's unsaved
// shape is kept on the drive when the page is closed or hidden. The conversions are the cursor
// layer's own, compiled into the program (mouse/web_files.cpp).
"use strict";

(function () {
  const added = document.getElementById("added");
  const picker = document.getElementById("add-files");
  // What a saved cursor downloads as: qvcursor's --to name and the file's extension (an
  // Xcursor file has none).
  const formats = [
    { to: "cur", extension: ".CUR", title: "Windows cursor" },
    { to: "xcursor", extension: "", title: "Xcursor" },
    { to: "c", extension: ".C", title: "C" },
    { to: "asm", extension: ".ASM", title: "assembler" },
    { to: "pas", extension: ".PAS", title: "Pascal" },
    { to: "bas", extension: ".BAS", title: "BASIC" },
    { to: "com", extension: ".COM", title: "DOS test program" },
  ];
  const keptKey = "qvmouse.kept";
  // The largest file qvcursor reads.
  const largestFile = 16 * 1024 * 1024;

  function drive() {
    return Module.qvPage.drive;
  }

  // One call of the program's converter on `bytes`: the result's bytes (null when refused) and
  // the reason or the warnings.
  function converted(bytes, run) {
    const at = Module._qv_file_buffer(bytes.length);
    Module.HEAPU8.set(bytes, at);
    const ok = run(bytes.length) === 1;
    const message = Module.UTF8ToString(Module._qv_file_message());
    if (!ok) {
      return { bytes: null, message };
    }
    const from = Module._qv_file_result();
    return { bytes: Module.HEAPU8.slice(from, from + Module._qv_file_result_size()), message };
  }

  // The names a call takes, in the program's names buffer.
  function giveNames(...names) {
    const bytes = new TextEncoder().encode(names.join("\0") + "\0");
    Module.HEAPU8.set(bytes, Module._qv_names_buffer(bytes.length));
  }

  function recordOf(bytes) {
    return converted(bytes, (size) => Module._qv_record_of_file(size));
  }

  function convert(bytes, to, stem) {
    giveNames(to, stem);
    return converted(bytes, (size) => Module._qv_convert_file(size));
  }

  // NAME, else NAME2, NAME3, ... cut to stay within 8: a name on the drive is never replaced.
  function freeName(base) {
    const taken = new Set(Module.FS.readdir(drive()).map((name) => name.toUpperCase()));
    for (let number = 1; ; number++) {
      const suffix = number === 1 ? "" : String(number);
      const name = base.slice(0, 8 - suffix.length) + suffix;
      if (!taken.has(name + ".M")) {
        return name;
      }
    }
  }

  // The file as a record on drive C:; the line that says what became of it.
  async function addFile(file) {
    if (file.size > largestFile) {
      return file.name + " was not added: more than 16 MiB: not a cursor file.";
    }
    const record = recordOf(new Uint8Array(await file.arrayBuffer()));
    if (!record.bytes) {
      return file.name + " was not added: " + record.message + ".";
    }
    giveNames(file.name);
    const base = Module.UTF8ToString(Module._qv_drive_name());
    const name = freeName(base);
    Module.FS.writeFile(drive() + "/" + name + ".M", record.bytes);
    const taken = name === base ? "" : " (" + base + ".M is taken)";
    const warnings = record.message ? " Note: " + record.message + "." : "";
    return file.name + " is on drive C: as " + name + ".M" + taken + "." + warnings;
  }

  async function addFiles(files) {
    const lines = [];
    for (const file of files) {
      lines.push(await addFile(file));
    }
    Module.qvPage.saveDrive();
    added.textContent = lines.join("\n");
  }

  picker.addEventListener("change", () => {
    addFiles([...picker.files]);
    picker.value = "";
  });
  window.addEventListener("dragover", (event) => event.preventDefault());
  window.addEventListener("drop", (event) => {
    event.preventDefault();
    if (drive()) {
      addFiles([...event.dataTransfer.files]);
    }
  });

  // The saved cursor NAME.M in `to`'s format, as qvcursor convert writes NAME.M to NAME.EXT.
  function download(name, to) {
    const format = formats.find((each) => each.to === to);
    const stem = name.replace(/\.M$/i, "");
    const bytes = Module.FS.readFile(drive() + "/" + name);
    return { ...convert(bytes, to, stem), fileName: stem + format.extension };
  }

  // The links that download NAME.M in each format, each made when it is followed.
  function otherFormats(name) {
    const links = [];
    for (const format of formats) {
      const link = document.createElement("a");
      link.href = "#";
      link.textContent = format.extension.slice(1) || "Xcursor";
      link.title = name + " as " + format.title;
      link.dataset.format = format.to;
      link.addEventListener("click", (event) => {
        const file = download(name, format.to);
        if (!file.bytes) {
          event.preventDefault();
          added.textContent = name + " cannot be written as " + format.title + ": " +
            file.message + ".";
          return;
        }
        URL.revokeObjectURL(link.href);
        link.href = URL.createObjectURL(new Blob([file.bytes],
          { type: "application/octet-stream" }));
        link.download = file.fileName;
      });
      links.push(" ", link);
    }
    return links;
  }

  // The unsaved shape: kept beside the cursor files while the page is hidden or closed, with a
  // copy in local storage, which is written at once, for a close that ends before the drive's
  // storage has taken it; dropped again when the page comes back with the editor as it was.
  let kept = null;

  function holdsUnsavedWork() {
    return Boolean(drive()) && Module._qv_holds_unsaved_work() === 1;
  }

  // The shape under the first of the program's names for it that the drive has free.
  function keepWork() {
    const size = kept || !drive() ? 0 : Module._qv_unsaved_work();
    if (size === 0) {
      return;
    }
    const at = Module._qv_unsaved_bytes();
    const bytes = Module.HEAPU8.slice(at, at + size);
    const taken = new Set(Module.FS.readdir(drive()).map((name) => name.toUpperCase()));
    const names = Module.UTF8ToString(Module._qv_unsaved_names()).split("\n");
    kept = names.find((name) => name && !taken.has(name.toUpperCase())) || null;
    if (!kept) {
      return;
    }
    Module.FS.writeFile(drive() + "/" + kept, bytes);
    localStorage.setItem(keptKey, JSON.stringify({ name: kept, bytes: Array.from(bytes) }));
    Module.qvPage.saveDrive();
  }

  function dropKept() {
    if (!kept) {
      return;
    }
    Module.FS.unlink(drive() + "/" + kept);
    localStorage.removeItem(keptKey);
    kept = null;
    Module.qvPage.saveDrive();
  }

  // At start, before the program looks at the drive: a shape kept in local storage that the
  // drive has not got comes onto it.
  function driveLoaded(path) {
    const copy = localStorage.getItem(keptKey);
    localStorage.removeItem(keptKey);
    if (!copy) {
      return;
    }
    const { name, bytes } = JSON.parse(copy);
    if (/^[^/.]{1,8}\.[^/.]{1,3}$/.test(name) && !Module.FS.readdir(path).includes(name)) {
      Module.FS.writeFile(path + "/" + name, Uint8Array.from(bytes));
      Module.qvPage.saveDrive();
    }
  }

  window.addEventListener("beforeunload", (event) => {
    if (holdsUnsavedWork()) {
      event.preventDefault();
      event.returnValue = "";
    }
  });
  window.addEventListener("pagehide", keepWork);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") {
      keepWork();
    } else {
      dropKept();
    }
  });

  window.qvFiles = { addFiles, download, otherFormats, driveLoaded, holdsUnsavedWork };
})();
