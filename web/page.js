// The page around the game: starts the program, feeds it the phone keyboard's text and the
// remote settings, shows the debug panel, registers the offline cache.
"use strict";

var Module = {
  canvas: document.getElementById("canvas"),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  setStatus: function (text) {
    var status = document.getElementById("bq-status");
    if (!status) return;
    status.textContent = text ? text.replace(/\(\d+\/\d+\)/, "") : "";
    status.hidden = !text;
  },
  preRun: [function () {
    // remote.json beside the page holds the remote settings; absent means the defaults.
    Module.addRunDependency("remote.json");
    fetch("remote.json", { cache: "no-store" })
      .then(function (r) { return r.ok ? r.text() : null; })
      .catch(function () { return null; })
      .then(function (text) {
        if (text !== null) FS.writeFile("/remote.json", text);
        Module.removeRunDependency("remote.json");
      });
  }],
  onFirstFrame: function () { Module.setStatus(""); },
  onStartFailed: function () {
    Module.setStatus("This browser cannot run the game (it needs WebGL 2).");
  },
  // One line of the headless driver on the live game ("press sell", "dump"); its output.
  driver: function (line) {
    return Module.ccall("bq_web_driver", "string", ["string"], [String(line)]);
  },
  // Where a press of the control lands in the page, {x, y} in CSS pixels; null when it shows
  // nowhere ("view": the game view's tap). The browser tests aim real clicks with it.
  where: function (control) {
    var text = Module.ccall("bq_web_where", "string", ["string"], [String(control)]);
    if (!text) return null;
    var xy = text.split(" ").map(Number);
    return { x: xy[0], y: xy[1] };
  },
  figures: function () {
    return JSON.parse(Module.ccall("bq_web_figures", "string", [], []));
  },
};

// The phone keyboard types into the hidden field; each edit goes to the game and the field
// empties again, so it never holds text of its own.
(function () {
  var field = document.getElementById("bq-text");
  field.addEventListener("beforeinput", function (e) {
    if (!Module.calledRun) return;
    if (e.inputType === "deleteContentBackward") Module._bq_web_key(0);
    else if (e.inputType === "insertLineBreak") Module._bq_web_key(1);
    else if (e.data) Module.ccall("bq_web_text", null, ["string"], [e.data]);
    e.preventDefault();
  });
  field.addEventListener("keydown", function (e) {
    if (!Module.calledRun) return;
    if (e.key === "Enter") { Module._bq_web_key(1); e.preventDefault(); }
    else if (e.key === "Backspace") { Module._bq_web_key(0); e.preventDefault(); }
  });
  // No context menu, no drag of the canvas picture, no double-tap zoom.
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  document.addEventListener("dblclick", function (e) { e.preventDefault(); });
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
})();

// The debug panel: the same registry as the window's (F1), as an HTML panel over the game:
// switches and number fields that set the options, buttons that run the actions.
Module.toggleDebugPanel = function () {
  var panel = document.getElementById("bq-debug");
  if (!panel.hidden) { panel.hidden = true; return; }
  panel.hidden = false;
  Module.renderDebugPanel();
};
Module.renderDebugPanel = function () {
  var panel = document.getElementById("bq-debug");
  var sets = JSON.parse(Module.ccall("bq_web_debug_list", "string", [], []));
  panel.textContent = "";
  var add = function (parent, tag, text) {
    var e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    parent.appendChild(e);
    return e;
  };
  add(panel, "h2", "Debug panel");
  var error = add(panel, "div");
  var apply = function (option, value) {
    var failed = Module.ccall("bq_web_debug_set", "string", ["string", "string"], [option, String(value)]);
    Module.renderDebugPanel();
    if (failed) document.getElementById("bq-debug").querySelector("div").textContent = failed;
  };
  if (!sets.length) add(panel, "p", "No debug options in this build.");
  sets.forEach(function (set) {
    set.categories.forEach(function (category) {
      add(panel, "h2", set.name + (category.name ? " · " + category.name : ""));
      category.options.forEach(function (o) {
        if (o.type === "action") {
          add(panel, "button", o.label).onclick = function () { apply(o.option, ""); };
          return;
        }
        var row = add(panel, "label");
        add(row, "span", o.label).title = o.description || "";
        var input = add(row, "input");
        input.disabled = o.readOnly;
        if (o.type === "bool") {
          input.type = "checkbox";
          input.checked = o.value === "true";
          input.onchange = function () { apply(o.option, input.checked); };
        } else {
          input.type = "number";
          input.value = o.value;
          if (o.min !== undefined) input.min = o.min;
          if (o.max !== undefined) input.max = o.max;
          input.step = o.step !== undefined ? o.step : o.type === "int" ? 1 : "any";
          input.onchange = function () { apply(o.option, input.value); };
        }
      });
    });
  });
  add(panel, "button", "Close").onclick = function () { panel.hidden = true; };
};

// The offline cache: after the first visit the game starts with no network.
if ("serviceWorker" in navigator && location.protocol !== "file:") {
  navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("no offline cache: " + e); });
}
