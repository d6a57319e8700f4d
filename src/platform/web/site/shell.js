// The page's side of the web backend. The page holds the program's dialogs
// as templates (written from its tables at build time) and opens the first
// at once, so that it shows and takes keys before the program's module has
// run: what is typed meanwhile waits in the queue, in order, and the program
// applies it through the field's rules when it takes the window over.
//
// Every event that the program must see
// (an edit of a field, a click, Enter, Escape, the close box) is cancelled
// here where the browser would act on it by itself, and queued; the
// program's modal loop waits for the queue (wait) and takes one event at a
// time (take). Nothing is handled behind the program's back, and a dialog
// that runs another modally simply waits in its own loop.
"use strict";

// The program's module compiles from now on, as it arrives (it is preloaded),
// off the page's thread; the program's script, once the page has drawn its
// window (run earlier, it would hold the first frame back), instantiates
// what is compiled. A host that serves the module as another type gets it
// compiled from its bytes; a module that cannot be had stops the program as
// a fault does (see stopped, below).
if (typeof WebAssembly === "object") {
  const source = () => fetch("tavrino.wasm", { credentials: "same-origin" });
  const compiled = (WebAssembly.compileStreaming ? WebAssembly.compileStreaming(source()) : Promise.reject())
    .catch(() => source().then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
  window.Module = {
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receive(instance, module)))
        .catch((error) => { throw new WebAssembly.RuntimeError(`the module did not start: ${error}`); });
      return {};
    },
  };
}

const Tavrino = (() => {
  // The program's facts, written into the page with its dialogs at build time.
  const FACTS = document.getElementById("facts").dataset;
  const queue = [];
  let wake = null;
  let restart = null;

  function post(event) {
    queue.push(event);
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  function selection(input) {
    return {
      start: input.selectionStart ?? 0,
      end: input.selectionEnd ?? 0,
      backward: input.selectionDirection === "backward",
    };
  }

  let audio = null;
  const windows = [];  // the open windows ({root, window}), the modal one last
  let nextWindow = 1;
  const started = (root) => "ready" in root.dataset;  // the program has taken the window over

  // The value in the address (#65, #0x41): a number up to 32 bits, for the
  // main window's first field as a decimal, put in as a paste over all of it.
  // Any other address, a malformed one included, is put back to the field's
  // value, so that the address always tells what the fields hold; the
  // address is replaced in place (the history keeps no step for it).
  const addressField = () => windows[0]?.root.querySelector("input") ?? null;
  const decoded = (text) => {
    try {
      return decodeURIComponent(text);
    } catch {
      return "";
    }
  };
  const showAddress = (text) => {
    const address = location.pathname + location.search + (text ? "#" + text : "");
    if (address !== location.pathname + location.search + location.hash) history.replaceState(null, "", address);
  };
  let takenEarly = null;  // the address taken before the program ran, which it has in its queue
  function fromAddress() {
    const input = addressField();
    if (!input) return;
    const match = /^#(0x[0-9a-f]{1,8}|[0-9]{1,10})$/i.exec(decoded(location.hash));
    const value = match ? Number(match[1]) : NaN;
    if (!(value <= 0xffffffff) || String(value) === input.value) {
      showAddress(input.value);
      return;
    }
    const window = windows[0].window, id = Number(input.dataset.control);
    post({ window, id, kind: "edit", type: "insertFromPaste", data: String(value), start: 0, end: input.value.length, backward: false, kept: "" });
    // Before the program runs, the field shows what the paste gives it.
    if (!started(windows[0].root)) {
      input.value = String(value);
      takenEarly = location.hash;
    }
  }
  addEventListener("hashchange", fromAddress);

  // A click on what takes no focus (a caption, the page, a window under a
  // modal one) leaves the focus where it is, as in a dialog.
  document.addEventListener("mousedown", (event) => {
    if (!(event.target instanceof Element) || !event.target.closest("input, button, a[href]")) event.preventDefault();
  });

  // The keys of the window on top, wherever the focus is: in a window over
  // the converter Enter is OK unless a button has the focus (it clicks it)
  // and Escape is Cancel; Tab goes round the window's tab stops and selects
  // a field's text. Keys an input method is composing with are its own.
  document.addEventListener("keydown", (event) => {
    const top = windows[windows.length - 1];
    if (!top || event.isComposing || event.keyCode === 229 || event.altKey || event.ctrlKey || event.metaKey) return;
    const { root, window } = top;
    // A page has nothing to return to: Enter and Escape end only a window
    // over the converter (the About box), never the converter itself.
    const owned = windows.length > 1;
    if (event.key === "Enter" && !(event.target instanceof HTMLButtonElement && root.contains(event.target))) {
      event.preventDefault();
      if (owned) post({ window, id: Number(FACTS.ok), kind: "command" });
    } else if (event.key === "Escape") {
      event.preventDefault();
      if (owned) post({ window, id: Number(FACTS.cancel), kind: "command" });
    } else if (event.key === "Tab") {
      const stops = [...root.querySelectorAll("input, button, a[href]")].filter((e) => e.tabIndex >= 0 && !e.disabled);
      if (stops.length === 0) return;
      const at = stops.indexOf(document.activeElement);
      const next = at < 0 ? (event.shiftKey ? stops.length - 1 : 0)
                          : (at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length;
      event.preventDefault();
      stops[next].focus();
      if (stops[next] instanceof HTMLInputElement) {
        stops[next].select();  // as the dialog managers do
        // Before the program runs, the field's text is not yet what it will
        // be: an edit here goes over all of it, whatever it turns out to be.
        if (!started(root)) stops[next].early = selection(stops[next]);
      }
    }
  });

  // A copy's payload as edit/clipboard.cpp writes and reads it: the bytes in
  // hex capitals, a full stop, and FNV-1a over the text's characters, each
  // as four bytes, in 8 hex digits.
  function payload(hex, text) {
    let hash = 0x811c9dc5;
    for (const character of text) {
      const code = character.codePointAt(0);
      for (let shift = 0; shift < 32; shift += 8) hash = Math.imul(hash ^ ((code >>> shift) & 0xff), 0x01000193);
    }
    return hex + "." + (hash >>> 0).toString(16).toUpperCase().padStart(8, "0");
  }

  // A field's events. Before the program has taken the window over, the
  // browser shows each edit at once and moves the caret as the keys say
  // (Home, the arrows, Shift, select-all), and each edit goes to the queue
  // with the selection it was made over, so the program makes the same of
  // it later; only the first edit after Tab goes over the whole text,
  // whatever the program has put there by then.
  function wireField(root, input, window) {
    const BYTES_FORMAT = FACTS.bytesFormat;
    const id = Number(input.dataset.control);
    let composing = null;  // the selection a composition started over
    const edit = (type, data, at) => {
      if (!started(root)) {
        const tabbed = input.early;
        input.early = null;
        if (tabbed && tabbed.start === at.start && tabbed.end === at.end) at = { ...at, whole: true };
      }
      post({ window, id, kind: "edit", type, data: data ?? "", ...at });
    };
    input.addEventListener("beforeinput", (event) => {
      if (!event.cancelable) return;  // an input method's composition: its end is the edit
      if (started(root)) event.preventDefault();
      const data = event.data ?? (event.dataTransfer ? event.dataTransfer.getData("text/plain") : "");
      const kept = event.dataTransfer ? event.dataTransfer.getData(BYTES_FORMAT) : "";
      edit(event.inputType, data, { ...selection(input), kept });
    });
    // A copy carries the selection's bytes beside its text (the field
    // writes them, and where each shown position starts, on the element),
    // so that a paste into a field gives the same bytes.
    const copy = (event) => {
      const { start, end } = selection(input);
      if (start === end || !event.clipboardData || input.dataset.offsets === undefined) return false;  // shown by the program
      const offsets = input.dataset.offsets.split(",").map(Number);
      const text = input.value.slice(start, end);
      event.clipboardData.setData("text/plain", text);
      event.clipboardData.setData(BYTES_FORMAT, payload(input.dataset.bytes.slice(offsets[start] * 2, offsets[end] * 2), text));
      event.preventDefault();
      return true;
    };
    input.addEventListener("copy", copy);
    // A paste reads the bytes of a copy of ours where the clipboard has them.
    input.addEventListener("paste", (event) => {
      if (!event.clipboardData) return;
      event.preventDefault();
      const kept = event.clipboardData.getData(BYTES_FORMAT);
      const text = event.clipboardData.getData("text/plain");
      const at = selection(input);
      edit("insertFromPaste", text, { ...at, kept });
      if (!started(root)) input.setRangeText(text, at.start, at.end, "end");
    });
    input.addEventListener("cut", (event) => {
      if (copy(event)) edit("deleteByCut", "", selection(input));
    });
    // A composition over a selection shows at its start and leaves the
    // selected text in place until the commit replaces it.
    input.addEventListener("compositionstart", () => {
      composing = selection(input);
      if (composing.start !== composing.end) input.setSelectionRange(composing.start, composing.start);
    });
    input.addEventListener("compositionend", (event) => {
      const at = composing ?? selection(input);
      composing = null;
      edit("insertFromComposition", event.data, at);
    });
    // Undo and redo are the field's own: the browser's history holds nothing
    // once the program runs (before, its own undo is the edit it undoes).
    input.addEventListener("keydown", (event) => {
      if (!started(root) || event.isComposing || event.altKey || !(event.ctrlKey || event.metaKey)) return;
      const key = event.key.toLowerCase();
      const type = key === "z" && !event.shiftKey ? "historyUndo"
                 : (key === "y" && !event.shiftKey) || (key === "z" && event.shiftKey) ? "historyRedo" : null;
      if (type === null) return;
      event.preventDefault();
      edit(type, "", selection(input));
    });
    // Text is dropped in from elsewhere; a drag out of a field copies.
    input.addEventListener("dragstart", (event) => {
      if (event.dataTransfer) event.dataTransfer.effectAllowed = "copy";
    });
  }

  // Every control of a window that the program hears from.
  function wire(root, window) {
    root.dataset.window = window;
    for (const input of root.querySelectorAll("input[data-control]")) wireField(root, input, window);
    for (const button of root.querySelectorAll("button[data-control]")) {
      const id = Number(button.dataset.control);
      button.addEventListener("click", () => post({ window, id, kind: "click" }));
    }
    const box = root.querySelector(".close-box");
    if (box) {
      box.addEventListener("click", () => post({ window, kind: "close" }));
      box.addEventListener("mousedown", (event) => event.preventDefault());  // the focus stays where it is
    }
  }

  const rootOf = (window) => windows.find((w) => w.window === window).root;

  // A new window of template `id`, wired and counted among the open ones.
  function instantiate(id) {
    const template = document.getElementById(`dialog-${id}`);
    const root = document.importNode(template.content.firstElementChild, true);
    const window = nextWindow++;
    wire(root, window);
    windows.push({ root, window });
    return root;
  }

  // The font of a window's client area as the page lays text out (so with
  // the reader's minimum font size and zoom, which a canvas ignores): the
  // width of the alphabet and the height of a line, from which the style
  // sheet takes the dialog units that place the controls.
  // A window is measured before it is shown, on an empty stand-in of its
  // client area, so that it is laid out once, in place; the first one shows
  // with the unit the page's own face gives (written into the style sheet
  // at build time) and is measured once it is drawn, laid out again only
  // where the browser's face gives another unit.
  //
  // The dialog unit comes from the letters, as the dialog manager takes it;
  // where the face the browser gives the captions is wider than its letters
  // say (a face chosen by the reader, with narrow Latin and wide kana), the
  // unit widens until every caption and label fits the room its box gives
  // it (data-room, in dialog units, less data-frame pixels).
  function measure(root) {
    const client = root.querySelector(".client");
    const stand = document.createElement("div");
    stand.className = `${client.className} font-stand`;
    const probeOf = (text) => {
      const probe = document.createElement("span");
      probe.className = "font-probe";
      probe.textContent = text;
      return stand.appendChild(probe);
    };
    const letters = probeOf(FACTS.alphabet);
    const texts = [...client.querySelectorAll("[data-room]")]
      .map((e) => ({ probe: probeOf(e.textContent), room: Number(e.dataset.room), frame: Number(e.dataset.frame) }));
    document.body.appendChild(stand);
    const box = letters.getBoundingClientRect();
    const base = (alphabet) => Math.floor((Math.floor(alphabet / 26) + 1) / 2);  // as the style sheet takes it
    let alphabet = Math.round(box.width), needed = base(alphabet);
    for (const { probe, room, frame } of texts)
      needed = Math.max(needed, Math.ceil(((probe.getBoundingClientRect().width + frame) * Number(FACTS.perBaseX)) / room));
    stand.remove();
    if (needed > base(alphabet)) alphabet = (2 * needed - 1) * 26;
    const unit = { "--alphabet": `${alphabet}px`, "--line": `${Math.ceil(box.height) || 16}px` };
    const style = getComputedStyle(client);
    for (const [name, value] of Object.entries(unit))
      if (style.getPropertyValue(name).trim() !== value) client.style.setProperty(name, value);
  }
  const unmeasured = [];  // windows shown before they were measured

  return {
    fromAddress,
    // After the first frame: the windows shown with the built-in unit.
    measureShown() {
      for (const root of unmeasured.splice(0)) if (root.isConnected) measure(root);
    },
    wait() {
      return queue.length > 0 ? Promise.resolve() : new Promise((resolve) => { wake = resolve; });
    },
    take() { return queue.shift(); },

    // The program's calls (page.h): windows by their numbers, controls by
    // their index in the template (-1 for the client area).

    // The window of template `id` for the program: the one the page opened
    // before the program ran, or a new one.
    open(id) {
      const waiting = document.querySelector(`section.window[data-template="${id}"][data-prerendered]`);
      if (!waiting) return Number(instantiate(id).dataset.window);
      delete waiting.dataset.prerendered;
      return Number(waiting.dataset.window);
    },

    // A window without an owner goes on the desktop; one with an owner in a
    // layer over it, the owner inert until it closes.
    show(window, owner) {
      const root = rootOf(window);
      if (root.isConnected) return;  // the page opened it before the program ran
      if ("prerendered" in root.dataset) unmeasured.push(root);
      else measure(root);
      const desktop = document.getElementById("desktop");
      document.getElementById("ended").hidden = true;
      if (!owner) {
        desktop.appendChild(root);
      } else {
        root.setAttribute("aria-modal", "true");
        const layer = document.createElement("div");
        layer.className = "modal-layer";
        layer.appendChild(root);
        root.previousFocus = document.activeElement;
        rootOf(owner).inert = true;
        desktop.appendChild(layer);
      }
    },

    // The program has filled the window and applies its events from now on.
    // The main window's first field takes the value the address gives.
    ready(window) {
      const root = rootOf(window);
      if (!("running" in document.body.dataset)) performance.mark("ready");
      document.getElementById("loading").hidden = true;
      root.dataset.ready = "";
      document.body.dataset.running = "";
      if (windows.length === 1 && windows[0].root === root && location.hash !== takenEarly) fromAddress();
      takenEarly = null;
    },

    close(window, owner) {
      const root = rootOf(window);
      const layer = root.parentElement;
      windows.splice(windows.findIndex((w) => w.root === root), 1);
      if (!owner) {
        root.remove();
        delete document.body.dataset.running;
        if (location.hash) history.replaceState(null, "", location.pathname + location.search);  // the value is gone
        return;
      }
      layer.remove();
      rootOf(owner).inert = false;
      if (root.previousFocus && root.previousFocus.isConnected) root.previousFocus.focus();
    },

    control(window, index) {
      const client = rootOf(window).querySelector(".client");
      return index < 0 ? client : client.querySelector(`:scope > .c-${index}`);
    },

    holdsFocus(window) { return rootOf(window).contains(document.activeElement); },

    showTitleIcon(window, src, srcset) {
      const icon = rootOf(window).querySelector(".title-icon");
      icon.src = src;
      icon.srcset = srcset;
      icon.hidden = false;
    },

    // A field shows its text (where it differs, or `renew`: its bytes changed
    // under the same text), and for a copy its bytes and where each shown
    // position starts in them; its description says what its stand-ins are.
    // The address follows the main window's first field.
    showField(window, index, text, bytes, offsets, spoken, renew) {
      const input = Tavrino.control(window, index);
      if (input.value === text && !renew) return;
      input.value = text;
      input.dataset.bytes = bytes;
      input.dataset.offsets = offsets;
      input.previousElementSibling.textContent = spoken;
      if (input === addressField()) showAddress(text);
    },

    setPageIcon(href) {
      const link = document.querySelector("link[rel=icon]");
      if (link) link.href = href;
    },

    // A refused edit, said once and politely to a screen reader (the live
    // region takes a new text each time, so that a second refusal is said too).
    refused() {
      const region = document.getElementById("announce");
      if (!region) return;
      region.textContent = region.textContent === "入力は受け付けられませんでした。"
        ? "入力は受け付けられませんでした。\u00a0" : "入力は受け付けられませんでした。";
    },

    // A short tone where the system would beep at a refused key.
    beep() {
      try {
        audio = audio ?? new AudioContext();
        const tone = audio.createOscillator();
        const gain = audio.createGain();
        gain.gain.value = 0.05;
        tone.frequency.value = 880;
        tone.connect(gain).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.06);
      } catch (error) {
        // No sound to make here; the field still refuses the key.
      }
    },

    // The program has ended: the page says so until the user starts it again.
    ended() {
      const panel = document.getElementById("ended");
      panel.hidden = false;
      document.getElementById("restart").focus();
      return new Promise((resolve) => { restart = resolve; });
    },

    restart() {
      if (!restart) return;
      const resume = restart;
      restart = null;
      resume();
    },
  };
})();

globalThis.Tavrino = Tavrino;  // the program finds it on the global object

// The program stopped on a fault it cannot go on from: the page says so in
// place of its windows and offers a reload, rather than leave dead fields.
function stopped(reason) {
  if (!(typeof WebAssembly === "object" && reason instanceof WebAssembly.RuntimeError)) return;
  document.getElementById("desktop").style.display = "none";
  document.getElementById("loading").hidden = true;
  document.getElementById("update").hidden = true;  // the notice below offers the reload itself
  const panel = document.getElementById("ended");
  panel.querySelector("p").textContent = "Tavrino は問題が起きたため止まりました。ページを読み込み直すと、もう一度使えます。";
  const button = panel.querySelector("button");
  button.textContent = "読み込み直す";
  button.hidden = false;
  button.addEventListener("click", () => location.reload());
  panel.hidden = false;
  button.focus();
}
addEventListener("error", (event) => stopped(event.error));
addEventListener("unhandledrejection", (event) => stopped(event.reason));

if (typeof WebAssembly !== "object") {
  const panel = document.getElementById("ended");
  panel.querySelector("p").textContent = "このブラウザーでは Tavrino を使えません（WebAssembly が必要です）。";
  panel.querySelector("button").hidden = true;
  panel.hidden = false;
}

document.getElementById("restart").addEventListener("click", () => Tavrino.restart());

// The program's first window, open and taking keys before the module has run.
(() => {
  const first = document.querySelector("template[data-first]");
  if (!first || typeof WebAssembly !== "object") return;
  const window = Tavrino.open(Number(first.id.replace("dialog-", "")));
  const root = Tavrino.control(window, -1).parentElement;
  root.dataset.prerendered = "";  // the program takes it over when it opens this template
  Tavrino.show(window, 0);
  root.querySelector(":is(input, button):not([tabindex='-1'])")?.focus({ preventScroll: true });
  Tavrino.fromAddress();
  performance.mark("interactive");
})();

// The program, once the page has drawn its window (see above).
if (typeof WebAssembly === "object") requestAnimationFrame(() => {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    Tavrino.measureShown();
    const program = document.createElement("script");
    program.src = "tavrino.js";
    document.body.appendChild(program);
  };
  channel.port2.postMessage(0);
});

// The service worker keeps the site for offline use. When a new release has
// taken over from the one on screen, a notice offers the reload; nothing
// reloads by itself in the middle of an edit.
if ("serviceWorker" in navigator && location.protocol !== "file:") {
  const hadWorker = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (!hadWorker) return;  // the first visit's worker: this page is the release it keeps
    document.getElementById("update").hidden = false;
  });
  document.getElementById("reload").addEventListener("click", () => location.reload());
  window.addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js").catch(() => {
      // Without it the page still works; it is only not kept for offline use.
    });
  });
}
