// The page's side of the web backend. Every event that the program must see
// (an edit of a field, a click, Enter, Escape, the close box) is cancelled
// here where the browser would act on it by itself, and queued; the
// program's modal loop waits for the queue (wait) and takes one event at a
// time (take). Nothing is handled behind the program's back, and a dialog
// that runs another modally simply waits in its own loop.
"use strict";

const Tavrino = (() => {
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
  const windows = [];  // the open windows, the modal one last

  // The value in the address (#65, #0x41): a number up to 32 bits, for the
  // main window's first field as a decimal, put in as a paste over all of it.
  const addressField = () => windows[0]?.root.querySelector("input") ?? null;
  function fromAddress() {
    const input = addressField();
    const match = /^#(0x[0-9a-f]{1,8}|[0-9]{1,10})$/i.exec(decodeURIComponent(location.hash));
    if (!input || !match) return;
    const value = Number(match[1]);
    if (!(value <= 0xffffffff) || String(value) === input.value) return;
    const window = windows[0].window, id = Number(input.dataset.control);
    post({ window, id, kind: "edit", type: "insertFromPaste", data: String(value), start: 0, end: input.value.length, backward: false, kept: "" });
  }
  addEventListener("hashchange", fromAddress);

  // A click on what takes no focus (a caption, the page, a window under a
  // modal one) leaves the focus where it is, as in a dialog.
  document.addEventListener("mousedown", (event) => {
    if (!(event.target instanceof Element) || !event.target.closest("input, button")) event.preventDefault();
  });

  document.addEventListener("keydown", (event) => {
    const top = windows[windows.length - 1];
    if (!top || event.isComposing || event.keyCode === 229 || event.altKey || event.ctrlKey || event.metaKey) return;
    const { root, window } = top;
    // A page has nothing to return to: Enter and Escape end only a window
    // over the converter (the About box), never the converter itself.
    const owned = windows.length > 1;
    if (event.key === "Enter" && !(event.target instanceof HTMLButtonElement && root.contains(event.target))) {
      event.preventDefault();
      if (owned) post({ window, id: 1, kind: "command" });
    } else if (event.key === "Escape") {
      event.preventDefault();
      if (owned) post({ window, id: 2, kind: "command" });
    } else if (event.key === "Tab") {
      const stops = [...root.querySelectorAll("input, button")].filter((e) => e.tabIndex >= 0 && !e.disabled);
      if (stops.length === 0) return;
      const at = stops.indexOf(document.activeElement);
      const next = at < 0 ? (event.shiftKey ? stops.length - 1 : 0)
                          : (at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length;
      event.preventDefault();
      stops[next].focus();
      if (stops[next] instanceof HTMLInputElement) stops[next].select();  // as the dialog managers do
    }
  });

  return {
    wait() {
      return queue.length > 0 ? Promise.resolve() : new Promise((resolve) => { wake = resolve; });
    },
    take() { return queue.shift(); },

    // The width of the alphabet and the height of a line in `font`, as the
    // page lays text out (so with the reader's minimum font size and zoom,
    // which a canvas ignores).
    measureFont(font) {
      const probe = document.createElement("span");
      probe.className = "font-probe";
      probe.style.font = font;
      probe.textContent = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
      document.body.appendChild(probe);
      const box = probe.getBoundingClientRect();
      probe.remove();
      return { letters: Math.round(box.width), height: Math.ceil(box.height) || 16 };
    },

    wireField(input, window, id) {
      const BYTES_FORMAT = "application/x-tavrino-bytes";
      input.dataset.control = id;
      let composing = null;  // the selection a composition started over
      const edit = (type, data, at) => post({ window, id, kind: "edit", type, data: data ?? "", ...at });
      input.addEventListener("beforeinput", (event) => {
        if (!event.cancelable) return;  // an input method's composition: its end is the edit
        event.preventDefault();
        const data = event.data ?? (event.dataTransfer ? event.dataTransfer.getData("text/plain") : "");
        const kept = event.dataTransfer ? event.dataTransfer.getData(BYTES_FORMAT) : "";
        edit(event.inputType, data, { ...selection(input), kept });
      });
      // A copy carries the selection's bytes beside its text (the field
      // writes them, and where each shown position starts, on the element),
      // so that a paste into a field gives the same bytes.
      const copy = (event) => {
        const { start, end } = selection(input);
        if (start === end || !event.clipboardData) return false;
        const offsets = input.dataset.offsets.split(",").map(Number);
        event.clipboardData.setData("text/plain", input.value.slice(start, end));
        event.clipboardData.setData(BYTES_FORMAT, input.dataset.bytes.slice(offsets[start] * 2, offsets[end] * 2));
        event.preventDefault();
        return true;
      };
      input.addEventListener("copy", copy);
      // A paste reads the bytes of a copy of ours where the clipboard has them.
      input.addEventListener("paste", (event) => {
        if (!event.clipboardData) return;
        event.preventDefault();
        const kept = event.clipboardData.getData(BYTES_FORMAT);
        edit("insertFromPaste", event.clipboardData.getData("text/plain"), { ...selection(input), kept });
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
      // Undo and redo are the field's own: the browser's history holds nothing.
      input.addEventListener("keydown", (event) => {
        if (event.isComposing || event.altKey || !(event.ctrlKey || event.metaKey)) return;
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
    },

    wireButton(button, window, id) {
      button.addEventListener("click", () => post({ window, id, kind: "click" }));
    },

    wireCloseBox(box, window) {
      box.addEventListener("click", () => post({ window, kind: "close" }));
      box.addEventListener("mousedown", (event) => event.preventDefault());  // the focus stays where it is
    },

    // The keys of the window on top, wherever the focus is: in a window over
    // the converter Enter is OK unless a button has the focus (it clicks it)
    // and Escape is Cancel; Tab goes round the window's tab stops and selects
    // a field's text. Keys an input method is composing with are its own.
    wireWindow(root, window) {
      windows.push({ root, window });
    },

    // A window without an owner goes on the desktop; one with an owner in a
    // layer over it, the owner inert until it closes.
    openWindow(root, owner) {
      const desktop = document.getElementById("desktop");
      document.getElementById("ended").hidden = true;
      if (owner === null) {
        desktop.appendChild(root);
        return;
      }
      root.setAttribute("aria-modal", "true");
      const layer = document.createElement("div");
      layer.className = "modal-layer";
      layer.appendChild(root);
      root.previousFocus = document.activeElement;
      owner.inert = true;
      desktop.appendChild(layer);
    },

    // The program has built and filled the window: it takes input. The
    // main window's first field takes the value the address gives.
    ready(root) {
      if (!("running" in document.body.dataset)) performance.mark("ready");
      document.getElementById("loading").hidden = true;
      root.dataset.ready = "";
      document.body.dataset.running = "";
      if (windows.length === 1 && windows[0].root === root) fromAddress();
    },

    // A field shows a new text: the address follows the main window's first
    // field, replaced in place (the history keeps no step per key).
    shown(input) {
      if (input !== addressField()) return;
      const address = location.pathname + location.search + (input.value ? "#" + input.value : "");
      if (address !== location.pathname + location.search + location.hash) history.replaceState(null, "", address);
    },

    closeWindow(root, owner) {
      const layer = root.parentElement;
      const open = windows.findIndex((w) => w.root === root);
      if (open >= 0) windows.splice(open, 1);
      if (owner === null) {
        root.remove();
        delete document.body.dataset.running;
        if (location.hash) history.replaceState(null, "", location.pathname + location.search);  // the value is gone
        return;
      }
      layer.remove();
      owner.inert = false;
      if (root.previousFocus && root.previousFocus.isConnected) root.previousFocus.focus();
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

if (typeof WebAssembly !== "object") {
  const panel = document.getElementById("ended");
  panel.querySelector("p").textContent = "このブラウザーでは Tavrino を使えません（WebAssembly が必要です）。";
  panel.querySelector("button").hidden = true;
  panel.hidden = false;
}

document.getElementById("restart").addEventListener("click", () => Tavrino.restart());

if ("serviceWorker" in navigator && location.protocol !== "file:") {
  window.addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js").catch(() => {
      // Without it the page still works; it is only not kept for offline use.
    });
  });
}
