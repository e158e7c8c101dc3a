// The page around qvmouse: it shows what the program draws, queues what the user does until
// the program asks for it (pc/web/web_page.h), sounds the speaker and keeps drive C: in the
// browser's storage.
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d");
  const screenText = document.getElementById("screen-text");
  const status = document.getElementById("status");
  const fileList = document.getElementById("files");
  const events = [];
  const kind = { named: 1, text: 2, press: 3, release: 4, move: 5 };
  let drive = null;
  let audio = null;
  let repeat = { lines: 1, columns: 1 };
  let image = null;
  let imageWords = null;

  // The keys with a name, by KeyboardEvent.code, spelled as key scripts spell them; the
  // program reads each through its one key table.
  const named = {
    Escape: "ESC", Enter: "RET", NumpadEnter: "RET", Tab: "TAB", ArrowUp: "UP",
    ArrowDown: "DOWN", ArrowRight: "RIGHT", ArrowLeft: "LEFT", PageUp: "PGUP",
    PageDown: "PGDN", Home: "HOME", End: "END", Insert: "INS", Delete: "DEL",
    Backspace: "BS",
  };
  for (let n = 1; n <= 10; n++) {
    named["F" + n] = "F" + n;
  }
  // The program waits for the user in turns (waitForEvent): an event ends its wait at once.
  let wake = null;
  function queue(event) {
    events.push(event);
    if (wake) {
      wake();
    }
  }

  // For the benchmark: how long the first key or pointer move since the last picture took to
  // reach the canvas, from its DOM event's time stamp and from its handler (the browser holds
  // pointer moves back until the next frame), and whether the picture came before that frame.
  let pendingInput = null;
  function noteInput(event) {
    if (pendingInput) {
      return;
    }
    const input = { at: event.timeStamp, handled: performance.now(), frameAt: null };
    pendingInput = input;
    requestAnimationFrame((time) => {
      input.frameAt = time;
    });
  }
  function inputShown() {
    if (pendingInput) {
      const now = performance.now();
      page.inputDelays.push({ ms: now - pendingInput.at, fromHandlerMs: now - pendingInput.handled,
                              beforeFrame: pendingInput.frameAt === null });
      pendingInput = null;
    }
  }

  const shifted = new Set(["TAB", "UP", "DOWN", "RIGHT", "LEFT"]);

  function tokenOf(event) {
    if (event.ctrlKey && !event.altKey && /^Key[A-Z]$/.test(event.code)) {
      return "C-" + event.code.slice(3);
    }
    const token = named[event.code];
    if (token && event.shiftKey && shifted.has(token)) {
      return "S-" + token;
    }
    return token;
  }

  // The character of an Alt key is that of its key, not what the layout makes of Alt.
  function altCharacter(event) {
    if (/^Key[A-Z]$/.test(event.code)) {
      const letter = event.code.slice(3);
      return event.shiftKey ? letter : letter.toLowerCase();
    }
    if (/^Digit[0-9]$/.test(event.code)) {
      return event.code.slice(5);
    }
    return [...event.key].length === 1 ? event.key : null;
  }

  canvas.addEventListener("keydown", (event) => {
    if (event.metaKey) {
      return;
    }
    const token = tokenOf(event);
    if (token) {
      queue({ kind: kind.named, token });
    } else if (event.altKey && !event.ctrlKey) {
      const character = altCharacter(event);
      if (!character) {
        return;
      }
      queue({ kind: kind.text, codePoint: character.codePointAt(0), alt: true });
    } else if (!event.ctrlKey && [...event.key].length === 1) {
      queue({ kind: kind.text, codePoint: event.key.codePointAt(0) });
    } else {
      return;
    }
    noteInput(event);
    event.preventDefault();
  });

  // The screen's pixel under the pointer; null beside the screen.
  function screenPoint(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
    const y = Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) {
      return null;
    }
    return { x, y };
  }

  // The page's button numbers (0 left, 1 middle, 2 right) as the mouse driver's bits.
  const buttonBits = [1, 4, 2];

  canvas.addEventListener("mousedown", (event) => {
    canvas.focus();
    event.preventDefault();
    wakeAudio();
    const point = screenPoint(event);
    if (point) {
      queue({ kind: kind.press, x: point.x, y: point.y, buttons: buttonBits[event.button] });
    }
  });
  window.addEventListener("mouseup", (event) => {
    const point = screenPoint(event) || { x: -1, y: -1 };
    queue({ kind: kind.release, x: point.x, y: point.y,
                  buttons: buttonBits[event.button] || 0 });
  });
  window.addEventListener("mousemove", (event) => {
    const point = screenPoint(event);
    if (!point) {
      return;
    }
    const move = { kind: kind.move, x: point.x, y: point.y, buttons: event.buttons & 7 };
    // Without a button held only the last of a burst of moves counts; with one held each is
    // a place the drag passed.
    const last = events[events.length - 1];
    if (last && last.kind === kind.move && last.buttons === 0 && move.buttons === 0) {
      events[events.length - 1] = move;
      noteInput(event);
    } else {
      queue(move);
      noteInput(event);
    }
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  canvas.addEventListener("keydown", wakeAudio, { once: true });

  // Whole-number scales only, each line and column as often as the mode's monitor showed it.
  function fitCanvas() {
    const width = canvas.width * repeat.columns;
    const height = canvas.height * repeat.lines;
    const room = Math.min((window.innerWidth - 32) / width, (window.innerHeight - 160) / height);
    const scale = Math.max(1, Math.floor(room));
    canvas.style.width = width * scale + "px";
    canvas.style.height = height * scale + "px";
  }
  window.addEventListener("resize", fitCanvas);

  function wakeAudio() {
    if (!audio && window.AudioContext) {
      audio = new AudioContext();
    }
  }

  function refreshFiles() {
    fileList.replaceChildren();
    for (const name of Module.FS.readdir(drive).sort()) {
      if (!/\.M$/i.test(name)) {
        continue;
      }
      const bytes = Module.FS.readFile(drive + "/" + name);
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
      link.download = name;
      link.textContent = name;
      const item = document.createElement("li");
      // qvtest's page has no file tools (qvmouse_files.js): only the record itself.
      item.append(link, ...(window.qvFiles ? window.qvFiles.otherFormats(name) : []));
      fileList.append(item);
    }
  }

  let saving = false;
  let saveAgain = false;
  const page = {
    savedCount: 0,
    firstScreenMs: null,
    // When each step of the start was done (performance.now()), and each input's way to the
    // canvas (noteInput), for the benchmark.
    startMs: { script: performance.now() },
    inputDelays: [],
    show(pixels, width, height, lineRepeat, columnRepeat) {
      if (canvas.width !== width || canvas.height !== height ||
          repeat.lines !== lineRepeat || repeat.columns !== columnRepeat) {
        canvas.width = width;
        canvas.height = height;
        repeat = { lines: lineRepeat, columns: columnRepeat };
        fitCanvas();
      }
      if (!image || image.width !== width || image.height !== height) {
        image = context.createImageData(width, height);
        imageWords = new Uint32Array(image.data.buffer);
      }
      // One word a pixel, its bytes in the canvas's order (red first) on a little-endian host.
      for (let i = 0; i < pixels.length; i++) {
        const rgb = pixels[i];
        imageWords[i] = 0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff);
      }
      context.putImageData(image, 0, 0);
      inputShown();
      if (page.firstScreenMs === null) {
        page.firstScreenMs = performance.now();
        page.startMs.screen = page.firstScreenMs;
        status.textContent = "";
        canvas.focus();
      }
    },
    text(text) {
      screenText.textContent = text;
    },
    tonesSounded: 0,
    tone(frequency, duration) {
      if (!audio) {
        return;
      }
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = "square";
      oscillator.frequency.value = frequency;
      gain.gain.value = 0.05;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start();
      oscillator.stop(audio.currentTime + duration / 1000);
      page.tonesSounded++;
    },
    takeEvent() {
      return events.shift() || null;
    },
    drive: null,
    // Resolves once the user does something or milliseconds pass, whichever is first.
    waitForEvent(milliseconds) {
      if (events.length > 0) {
        return Promise.resolve();
      }
      return new Promise((resolve) => {
        const timer = setTimeout(() => {
          wake = null;
          resolve();
        }, milliseconds);
        wake = () => {
          clearTimeout(timer);
          wake = null;
          resolve();
        };
      });
    },
    driveLoaded(path) {
      page.startMs.drive = performance.now();
      drive = path;
      page.drive = path;
      if (window.qvFiles) {
        window.qvFiles.driveLoaded(path);
      }
      refreshFiles();
    },
    saveDrive() {
      if (saving) {
        saveAgain = true;
        return;
      }
      saving = true;
      Module.FS.syncfs(false, () => {
        saving = false;
        page.savedCount++;
        refreshFiles();
        if (saveAgain) {
          saveAgain = false;
          page.saveDrive();
        }
      });
    },
    ended(code) {
      status.textContent = document.title + " has ended (status " + code + "). Reload the page to start again.";
    },
  };

  window.Module = {
    qvPage: page,
    onRuntimeInitialized: () => {
      page.startMs.runtime = performance.now();
    },
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
  };
})();
