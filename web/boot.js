// Loading: the game's WebAssembly is fetched with the bar under "加载中…" following the bytes, and
// compiled while it streams in. Once the game draws, the service worker is set up for next time.
'use strict';

(function () {
  const WASM = 'campus-years.wasm';
  const build = window.cyBuild || { sizes: {} };
  const fill = document.getElementById('loading-fill');

  function show(f) { if (fill) fill.style.transform = `scaleX(${Math.max(0, Math.min(1, f))})`; }
  show(0.04);

  // What the player reads when the game cannot start.
  function reason(e) {
    if (navigator.onLine === false) return '网络已断开';
    const m = /^HTTP (\d+)/.exec((e && e.message) || '');
    if (m) return `服务器返回 ${m[1]}`;
    if (e && e.name === 'CompileError') return '游戏文件已损坏';
    return '下载中断';
  }
  function failed(e) {
    console.error('campus-years: the game did not load:', e);
    cyPage.message(`游戏没能加载（${reason(e)}）。请检查网络后刷新页面。`);
  }

  // The body counted as it arrives (decoded bytes, against the size the build wrote down).
  function counted(resp) {
    const total = build.sizes[WASM];
    if (!total || !resp.body || typeof TransformStream !== 'function') return resp;
    let got = 0;
    const body = resp.body.pipeThrough(new TransformStream({
      transform(chunk, c) {
        got += chunk.byteLength;
        show(0.04 + 0.92 * got / total);
        c.enqueue(chunk);
      },
    }));
    return new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
  }

  // The first time, the request index.html made after the first paint; a second try asks anew.
  function get(again) {
    const asked = !again && window.cyFetchWasm ? window.cyFetchWasm() : fetch(WASM, { credentials: 'same-origin' });
    return asked.then((resp) => {
      if (!resp.ok) throw new Error(`HTTP ${resp.status}`);
      return resp;
    });
  }

  window.Module = window.Module || {};
  Module.instantiateWasm = function (imports, done) {
    get()
      .then((resp) => {
        if (!WebAssembly.instantiateStreaming) return resp.arrayBuffer().then((b) => WebAssembly.instantiate(b, imports));
        // A host that sends the wrong type cannot stream: compiled from the whole file then.
        return WebAssembly.instantiateStreaming(counted(resp), imports).catch((e) => {
          if (e && e.name === 'CompileError') throw e;
          return get(true).then((r) => r.arrayBuffer()).then((b) => WebAssembly.instantiate(b, imports));
        });
      })
      .then((r) => {
        show(1);
        performance.mark('cy-compiled');  // read by tests/web/measure.mjs
        done(r.instance, r.module);
      })
      .catch(failed);
    return {};
  };
  Module.onAbort = function () { cyPage.message('游戏出错停止了。刷新页面即可继续游戏。'); };

  // The other screens than the title: fetched once the title is up, so the title's download has
  // the whole line; the game takes taps once they are in.
  cyPage.onFirstFrame(() => {
    fetch('screens.pack', { credentials: 'same-origin' })
      .then((resp) => {
        if (!resp.ok) throw new Error(`HTTP ${resp.status}`);
        return resp.arrayBuffer();
      })
      .then((buf) => {
        const bytes = new Uint8Array(buf);
        const at = Module._malloc(Math.max(1, bytes.length));
        Module.HEAPU8.set(bytes, at);
        Module._cy_screens_arrived(at, bytes.length);
        Module._free(at);
        performance.mark('cy-screens');  // read by tests/web/measure.mjs
      })
      .catch(failed)
      .finally(afterScreens);
  });

  // The whole font, the manifest (whose icons the browser fetches at once) and the service worker
  // (which keeps every file for the next start, with or without a network) come after the other
  // screens, so they do not compete with what the player waits for.
  function afterScreens() {
    cyPage.wholeFont();
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = 'manifest.webmanifest';
    document.head.appendChild(link);
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(watchUpdates, (e) => console.warn('campus-years: no service worker:', e));
    // Once the worker has every file of the page, the music follows, gently (page.js).
    navigator.serviceWorker.ready.then((reg) => cyPage.keepMusic(reg.active));
  }

  // A new version, once its files are all in its cache, takes over while the player has not yet
  // tapped (the page reloads into it at once); otherwise it waits for the next start.
  let tapped = false, switching = false;
  window.addEventListener('pointerdown', () => { tapped = true; }, { capture: true, once: true });
  window.addEventListener('keydown', () => { tapped = true; }, { capture: true, once: true });
  function takeOver(worker) {
    if (!worker || switching || tapped || !navigator.serviceWorker.controller) return;
    switching = true;
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    worker.postMessage('take-over');
  }
  function watchUpdates(reg) {
    takeOver(reg.waiting);
    reg.addEventListener('updatefound', () => {
      const w = reg.installing;
      if (w) w.addEventListener('statechange', () => { if (w.state === 'installed') takeOver(w); });
    });
  }
})();
