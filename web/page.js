// The page side of the browser backend: draws on the canvas in layout pixels, queues pointer
// and typing events for the game, plays the music, keeps the save in localStorage and lets
// one tab at a time write it, turns the system back gesture into the game's own back.
'use strict';

(function () {
  const LAYOUT_W = 720, LAYOUT_H = 1280;
  const FONT = '"CY Micro Hei", "WenQuanYi Micro Hei", sans-serif';
  const TITLE_SIZES = [22, 26, 32, 64];  // of the title's texts (its screen data and styles)
  const TITLE_BACKGROUND = 'art/bg/title';
  const SAVE_KEY = 'campus-years/save';
  const INK = '#2E2A3B';

  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d');
  const field = document.getElementById('field');
  const assets = new Set(window.cyAssets || []);

  let dirty = true;       // something outside the game changed what the canvas shows
  let view = { scale: 1, ox: 0, oy: 0, css: 1 };  // layout -> canvas pixels, and canvas px per CSS px
  const events = [];      // [kind, x, y, text]
  let editing = false, closingEdit = false;
  let fontMetrics = null, fontVersion = 0;
  const pictures = new Map();  // url -> {img, ok}
  const reported = new Set();
  const firstFrame = [];

  const page = {
    firstFrameMs: 0,
    framesDrawn: 0,
  };

  // --- the canvas and the view ---

  // The notch and home-bar insets in CSS pixels (env(safe-area-inset-*) on #safe).
  function safeInsets() {
    const el = document.getElementById('safe');
    if (!el) return [0, 0, 0, 0];
    const cs = getComputedStyle(el);
    return ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'].map((k) => parseFloat(cs[k]) || 0);
  }

  // The canvas covers the whole screen; the 720x1280 layout sits as large as it fits inside the
  // safe area, and the background extends past it to the edges.
  function resize() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    const [top, right, bottom, left] = safeInsets().map((v) => v * dpr);
    const sw = Math.max(1, w - left - right), sh = Math.max(1, h - top - bottom);
    const scale = Math.min(sw / LAYOUT_W, sh / LAYOUT_H);
    view = {
      scale,
      ox: Math.floor(left + (sw - LAYOUT_W * scale) / 2),
      oy: Math.floor(top + (sh - LAYOUT_H * scale) / 2),
      css: dpr,
    };
    dirty = true;
    if (editing) placeField(field.cyRect);
    placeLayer();
  }

  // The whole canvas in layout pixels: [x, y, w, h], reaching past 720x1280 on tall or wide screens.
  function screenRect() {
    return [-view.ox / view.scale, -view.oy / view.scale, canvas.width / view.scale, canvas.height / view.scale];
  }

  // A layout point in the page's CSS pixels (for tests and the field over the canvas).
  page.toClient = function (x, y) {
    const r = canvas.getBoundingClientRect();
    return [r.left + (view.ox + x * view.scale) / view.css, r.top + (view.oy + y * view.scale) / view.css];
  };
  window.addEventListener('resize', resize);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', resize);
  resize();

  function toLayout(ev) {
    const r = canvas.getBoundingClientRect();
    const px = (ev.clientX - r.left) * view.css, py = (ev.clientY - r.top) * view.css;
    return [Math.floor((px - view.ox) / view.scale), Math.floor((py - view.oy) / view.scale)];
  }

  // --- colours and shapes ---

  function css(rgba) {
    rgba >>>= 0;
    const r = rgba >>> 24, g = (rgba >>> 16) & 255, b = (rgba >>> 8) & 255, a = (rgba & 255) / 255;
    return `rgba(${r},${g},${b},${a})`;
  }

  function roundRect(x, y, w, h, r) {
    r = Math.max(0, Math.min(r, w / 2, h / 2));
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  }

  // A rounded box: the outline lies inside the rect, the shadow falls below it.
  page.box = function (x, y, w, h, radius, fill, outline, ow, shadowY, blur, toTop) {
    if (w <= 0 || h <= 0) return;
    // A box over the whole layout (a screen dimmed behind a message) covers the whole screen; a
    // bar along the layout's top (the stat bar) continues up to the screen's top.
    if (x <= 0 && y <= 0 && x + w >= LAYOUT_W && y + h >= LAYOUT_H && ow === 0) [x, y, w, h] = screenRect();
    else if (toTop) {
      const top = screenRect()[1];
      if (top < y) [y, h] = [top, h + y - top];
    }
    if (radius < 0) radius = h / 2;
    ctx.save();
    if (shadowY > 0 || blur > 0) {
      ctx.shadowColor = 'rgba(46,42,59,0.30)';
      ctx.shadowOffsetY = shadowY * view.scale;
      ctx.shadowBlur = blur * 2 * view.scale;
    }
    const ix = x + ow, iy = y + ow, iw = w - 2 * ow, ih = h - 2 * ow, ir = Math.max(0, radius - ow);
    ctx.beginPath();
    if (ow > 0 && (fill & 255) === 255) {
      // Opaque: the outline's colour under the whole box casts the shadow, the fill goes on top.
      roundRect(x, y, w, h, radius);
      ctx.fillStyle = css(outline);
      ctx.fill();
      ctx.shadowColor = 'transparent';
      ctx.beginPath();
      roundRect(ix, iy, iw, ih, ir);
    } else if (ow > 0) {
      // See-through: a ring for the outline, so the fill shows what lies below.
      roundRect(x, y, w, h, radius);
      roundRect(ix, iy, iw, ih, ir);
      ctx.fillStyle = css(outline);
      ctx.fill('evenodd');
      ctx.shadowColor = 'transparent';
      ctx.beginPath();
      roundRect(ix, iy, iw, ih, ir);
    } else {
      roundRect(x, y, w, h, radius);
    }
    ctx.fillStyle = css(fill);
    ctx.fill();
    ctx.restore();
  };

  // --- pictures ---

  function resolve(path) {
    if (!path || path.includes('..')) return '';
    for (const root of ['data/', 'gen/']) {
      for (const ext of ['', '.svg', '.png']) {
        if (assets.has(root + path + ext)) return root + path + ext;
      }
    }
    return '';
  }

  function picture(path) {
    if (!path) return null;
    const url = resolve(path);
    if (!url) {
      if (!reported.has(path)) {
        reported.add(path);
        console.warn('campus-years: missing picture ' + path);
      }
      return null;
    }
    let p = pictures.get(url);
    if (!p) {
      p = { img: new Image(), ok: false };
      p.img.onload = () => { p.ok = true; dirty = true; };
      p.img.onerror = () => console.warn('campus-years: cannot load picture ' + url);
      p.img.src = url;
      pictures.set(url, p);
    }
    return p.ok ? p.img : null;
  }

  page.picture = function (path, x, y, w, h, cover, shade) {
    if (w <= 0 || h <= 0) return;
    const img = picture(path);
    if (!img || !img.naturalWidth || !img.naturalHeight) return;
    const sx = w / img.naturalWidth, sy = h / img.naturalHeight;
    const k = cover ? Math.max(sx, sy) : Math.min(sx, sy);
    const dw = img.naturalWidth * k, dh = img.naturalHeight * k;
    ctx.save();
    if (cover) {
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    }
    if (shade < 255) ctx.filter = `brightness(${shade / 255})`;
    ctx.drawImage(img, x + (w - dw) / 2, y + (h - dh) / 2, dw, dh);
    ctx.restore();
  };

  // A backdrop (the open screen's background, or a picture over the whole layout): its middle
  // 720x1280 over the layout as the buttons expect it, and the rest of it above and below (a
  // background is drawn taller than the layout, docs/art.md). Past the picture's own edges, out to
  // the screen's edges, the colours along those edges are drawn out, averaged over the outer
  // strip so an outline meeting the edge does not become a streak.
  // Each picture is drawn once at the screen's scale (a picture drawn from SVG is drawn anew each
  // time): later frames only copy it. A few are kept: the dialog shows two backdrops at once.
  const backdrops = [];  // {img, w, h, canvas, edges}, the last used first
  function backdropOf(img, dw, dh) {
    const w = Math.max(1, Math.round(dw * view.scale)), h = Math.max(1, Math.round(dh * view.scale));
    let i = backdrops.findIndex((b) => b.img === img && b.w === w && b.h === h);
    if (i < 0) {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      c.getContext('2d').drawImage(img, 0, 0, w, h);
      backdrops.unshift({ img, w, h, canvas: c, edges: null });
      backdrops.length = Math.min(backdrops.length, 3);
      i = 0;
    }
    const b = backdrops.splice(i, 1)[0];
    backdrops.unshift(b);
    return b;
  }

  // The colours along each edge of a drawn backdrop: a strip of 1 x N (left, right) or N x 1
  // (top, bottom) pixels, each the average of a stretch of the outer 16 layout pixels.
  function edgesOf(b) {
    if (b.edges) return b.edges;
    const depth = Math.max(1, Math.min(Math.round(16 * view.scale), b.w, b.h));
    const g = b.canvas.getContext('2d');
    const strip = (x, y, w, h, along) => {
      const n = Math.max(1, Math.min(along === 'x' ? 24 : 48, along === 'x' ? w : h));
      const out = document.createElement('canvas');
      out.width = along === 'x' ? n : 1;
      out.height = along === 'x' ? 1 : n;
      const o = out.getContext('2d');
      try {
        const d = g.getImageData(x, y, w, h).data;
        const px = o.createImageData(out.width, out.height);
        const len = along === 'x' ? w : h;
        for (let k = 0; k < n; k++) {
          const from = Math.floor(k * len / n), to = Math.max(from + 1, Math.floor((k + 1) * len / n));
          const sum = [0, 0, 0];  // weighted by coverage: a half-covered edge pixel is not darker
          let alpha = 0;
          for (let a = from; a < to; a++) {
            for (let c = 0; c < (along === 'x' ? h : w); c++) {
              const at = 4 * (along === 'x' ? c * w + a : a * w + c);
              for (let j = 0; j < 3; j++) sum[j] += d[at + j] * d[at + 3];
              alpha += d[at + 3];
            }
          }
          for (let j = 0; j < 3; j++) px.data[4 * k + j] = alpha ? Math.round(sum[j] / alpha) : 0;
          px.data[4 * k + 3] = 255;
        }
        o.putImageData(px, 0, 0);
      } catch (e) {
        // A canvas the page may not read: let the browser shrink the strip instead.
        o.imageSmoothingEnabled = true;
        o.imageSmoothingQuality = 'high';
        o.drawImage(b.canvas, x, y, w, h, 0, 0, out.width, out.height);
      }
      return out;
    };
    b.edges = {
      top: strip(0, 0, b.w, depth, 'x'),
      bottom: strip(0, b.h - depth, b.w, depth, 'x'),
      left: strip(0, 0, depth, b.h, 'y'),
      right: strip(b.w - depth, 0, depth, b.h, 'y'),
    };
    return b.edges;
  }

  // The size a backdrop is drawn at over the layout: it covers it.
  function backdropSize(img) {
    const k = Math.max(LAYOUT_W / img.naturalWidth, LAYOUT_H / img.naturalHeight);
    return [img.naturalWidth * k, img.naturalHeight * k];
  }

  page.background = function (path) {
    const img = path ? picture(path) : null;
    if (!img || !img.naturalWidth || !img.naturalHeight) {
      sky();
      return;
    }
    const [sx, sy, sw, sh] = screenRect();
    const [dw, dh] = backdropSize(img);
    const x0 = (LAYOUT_W - dw) / 2, y0 = (LAYOUT_H - dh) / 2, x1 = x0 + dw, y1 = y0 + dh;
    const b = backdropOf(img, dw, dh);
    ctx.save();
    ctx.beginPath();
    ctx.rect(sx, sy, sw, sh);
    ctx.clip();
    ctx.imageSmoothingEnabled = true;
    const top = sy < y0, bottom = sy + sh > y1, left = sx < x0, right = sx + sw > x1;
    if (top || bottom || left || right) {
      // The bands first, a pixel under the picture's edge, so its half-covered edge pixels blend
      // into them and not into what was there.
      const e = edgesOf(b), px = 1 / view.scale;
      if (top) ctx.drawImage(e.top, x0, sy, dw, y0 - sy + px);
      if (bottom) ctx.drawImage(e.bottom, x0, y1 - px, dw, sy + sh - y1 + px);
      // A side: its strip beside the picture, the strip's end colours above and below it.
      const side = (strip, x, w) => {
        const n = strip.height;
        ctx.drawImage(strip, x, y0, w, dh);
        if (top) ctx.drawImage(strip, 0, 0, 1, 1, x, sy, w, y0 - sy);
        if (bottom) ctx.drawImage(strip, 0, n - 1, 1, 1, x, y1, w, sy + sh - y1);
      };
      if (left) side(e.left, sx, x0 - sx + px);
      if (right) side(e.right, x1 - px, sx + sw - x1 + px);
    }
    ctx.drawImage(b.canvas, x0, y0, dw, dh);
    ctx.restore();
  };

  // The title's background (index.html preloads it) is drawn at the screen's scale while the
  // game is still on its way, so the first frame only copies it.
  function prepareTitle() {
    const url = resolve(TITLE_BACKGROUND);
    if (!url) return;
    picture(TITLE_BACKGROUND);
    const p = pictures.get(url);
    const ready = () => {
      if (p.img.naturalWidth && p.img.naturalHeight) backdropOf(p.img, ...backdropSize(p.img));
    };
    p.img.addEventListener('load', ready, { once: true });
  }

  // --- text: the game lays it out; the page measures and draws the runs it is given ---

  function font(size, bold) { return `${bold ? 'bold ' : ''}${size}px ${FONT}`; }

  function metrics() {
    if (fontMetrics) return fontMetrics;
    ctx.save();
    ctx.font = font(100, false);
    const m = ctx.measureText('中');
    ctx.restore();
    const asc = m.fontBoundingBoxAscent || 80, desc = m.fontBoundingBoxDescent || 20;
    fontMetrics = { ascent: asc / 100, height: (asc + desc) / 100 };
    return fontMetrics;
  }

  page.measure = function (text, size, bold) {
    ctx.save();
    ctx.font = font(size, bold);
    const w = ctx.measureText(text).width;
    ctx.restore();
    return Math.ceil(w);
  };
  page.lineHeight = function (size) { return Math.ceil(metrics().height * size); };
  page.fontVersion = function () { return fontVersion; };

  page.textBegin = function (x, y, w, h) {
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    ctx.textBaseline = 'alphabetic';
    ctx.lineJoin = 'round';
  };
  // One run: its line box's top left at x, y; the outline, if any, inside it.
  page.run = function (text, x, y, size, bold, outline, color) {
    ctx.font = font(size, bold);
    const base = y + outline + metrics().ascent * size;
    if (outline > 0) {
      ctx.strokeStyle = INK;
      ctx.lineWidth = 2 * outline;
      ctx.strokeText(text, x + outline, base);
    }
    ctx.fillStyle = css(color);
    ctx.fillText(text, x + outline, base);
  };
  page.textEnd = function () { ctx.restore(); };

  page.bar = function (x, y, w, h, color) {
    ctx.fillStyle = css(color);
    ctx.fillRect(x, y, w, h);
  };

  // --- frames ---

  page.begin = function () {
    ctx.setTransform(view.scale, 0, 0, view.scale, view.ox, view.oy);
    ctx.save();
    dirty = false;
  };

  // Under a background that has not arrived: a calm sky that fades into paper, edge to edge.
  function sky() {
    const [sx, sy, sw, sh] = screenRect();
    const g = ctx.createLinearGradient(0, 0, 0, LAYOUT_H);
    g.addColorStop(0, '#BDE4F4');
    g.addColorStop(1, '#FFF8EC');
    ctx.fillStyle = g;
    ctx.fillRect(sx, sy, sw, sh);
  }

  page.end = function () {
    ctx.restore();
    page.framesDrawn++;
    if (!page.firstFrameMs) {
      page.firstFrameMs = performance.now();
      document.body.classList.add('running');
      for (const f of firstFrame.splice(0)) f();
    }
  };

  page.onFirstFrame = function (f) {
    if (page.firstFrameMs) f();
    else firstFrame.push(f);
  };

  page.takeDirty = function () { return dirty; };

  // --- pointer ---

  // The input field at a layout point ({rect, text, digits}, or null): asked of the game at
  // once, inside the tap, as phones open the keyboard only for a focus made while handling it.
  function fieldAt(x, y) {
    const m = window.Module;
    if (!m || !m.calledRun) return null;
    return JSON.parse(m.ccall('cy_field_at', 'string', ['number', 'number'], [x, y]));
  }

  let pressField = null, lastPointer = 'mouse';
  canvas.addEventListener('pointerdown', (ev) => {
    if (!ev.isPrimary || (ev.pointerType === 'mouse' && ev.button !== 0)) return;
    ev.preventDefault();  // keeps the focus where it is and stops the page from scrolling
    try { canvas.setPointerCapture(ev.pointerId); } catch (e) { /* synthetic pointers */ }
    const [x, y] = toLayout(ev);
    events.push([1, x, y, '', performance.now()]);
    lastPointer = ev.pointerType;
    pressField = fieldAt(x, y);
    // A mouse press on a field may take the focus at once; a touch does so on release.
    if (pressField && ev.pointerType === 'mouse') focusField(pressField);
    unlockMusic();
  });
  canvas.addEventListener('pointermove', (ev) => {
    if (!ev.isPrimary) return;
    const [x, y] = toLayout(ev);
    events.push([3, x, y, '']);
  });
  function release(ev, cancelled) {
    if (!ev.isPrimary) return;
    const [x, y] = cancelled ? [-1, -1] : toLayout(ev);
    events.push([2, x, y, '', performance.now()]);
    if (!cancelled && pressField && ev.pointerType !== 'mouse') {
      const f = fieldAt(x, y);
      if (f && sameRect(f.rect, pressField.rect)) focusField(f);
    }
    pressField = null;
    unlockMusic();
  }
  canvas.addEventListener('pointerup', (ev) => release(ev, false));
  canvas.addEventListener('pointercancel', (ev) => release(ev, true));
  canvas.addEventListener('contextmenu', (ev) => ev.preventDefault());

  page.nextEvent = function () { return events.shift() || null; };
  page.pendingEvents = function () { return events.length; };

  // --- the input field over the canvas, for the phone's keyboard ---

  function placeField(r) {
    if (!r) return;
    const k = view.scale / view.css;
    const cr = canvas.getBoundingClientRect();
    field.style.left = `${cr.left + view.ox / view.css + r[0] * k}px`;
    field.style.top = `${cr.top + view.oy / view.css + r[1] * k}px`;
    field.style.width = `${r[2] * k}px`;
    field.style.height = `${r[3] * k}px`;
  }

  function sameRect(a, b) { return !!a && !!b && a.every((v, i) => v === b[i]); }

  let fieldText = '';  // what the game's field holds, or will once the queued events are in

  // Takes over the field f ({rect, text, digits}): its text unless it is the one being edited.
  function takeField(f) {
    if (!(editing && sameRect(field.cyRect, f.rect))) field.value = fieldText = f.text;
    field.cyRect = f.rect;
    // The keyboard's kind is fixed when it opens: set before the focus.
    field.inputMode = f.digits ? 'numeric' : 'text';
    if (f.digits) field.setAttribute('pattern', '[0-9]*');
    else field.removeAttribute('pattern');
    field.style.display = 'block';
    placeField(f.rect);
    editing = true;
  }

  function focusField(f) {
    takeField(f);
    if (document.activeElement !== field) field.focus({ preventScroll: true });
  }

  page.beginEdit = function (x, y, w, h, text, digits) {
    const f = { rect: [x, y, w, h], text, digits };
    // A touch focuses in its release (see above); a mouse press already did.
    if (lastPointer === 'mouse') focusField(f);
    else takeField(f);
  };

  page.setEditValue = function (text) {
    fieldText = text;
    if (field.value !== text) field.value = text;
  };

  page.endEdit = function () {
    if (!editing) return;
    editing = false;
    closingEdit = true;
    field.blur();
    closingEdit = false;
    field.style.display = 'none';
  };

  // The game sees the field's text when it changes; while an input method composes, only
  // what it commits. The rule of the field under the page's field is asked at once (the game
  // may not have taken the tap that focused it yet), so a refused edit (a letter, a '.', an
  // amount too large) is undone before the next keystroke lands on it.
  function edited() {
    if (!editing) return;
    const m = window.Module;
    const r = field.cyRect;
    const kept = m && m.calledRun && r
      ? JSON.parse(m.ccall('cy_field_edit', 'string', ['number', 'number', 'number', 'number', 'string', 'string'],
        [r[0], r[1], r[2], r[3], fieldText, field.value]))
      : field.value;
    if (kept === null) {
      field.value = fieldText;
      events.push([6, 0, 0, '']);
      return;
    }
    if (field.value !== kept) field.value = kept;
    fieldText = kept;
    events.push([4, 0, 0, kept]);
  }
  let composing = false;
  field.addEventListener('compositionstart', () => { composing = true; });
  field.addEventListener('compositionend', () => {
    composing = false;
    edited();
  });
  field.addEventListener('input', (ev) => {
    if (!composing && !ev.isComposing) edited();
  });
  field.addEventListener('keydown', (ev) => {
    if (ev.key === 'Enter') {
      ev.preventDefault();
      if (editing) events.push([5, 0, 0, '']);
    }
  });
  field.addEventListener('blur', () => {
    if (editing && !closingEdit) events.push([5, 0, 0, '']);
  });

  // --- music: one looping clip through Web Audio, started by the first tap when the browser
  // wants one. Each clip is fetched once; its decoded sound is kept for the clip playing and the
  // one before (the way back from a place), so memory stays flat however often places change.
  // The clip loops at its loop point (cyLoops), sample-exact.

  const loops = window.cyLoops || {};
  const AudioCtx = window.AudioContext || window.webkitAudioContext;
  const probe = document.createElement('audio');
  // Ogg Vorbis where the browser plays it, MP3 elsewhere (Safari).
  const musicExt = probe.canPlayType && probe.canPlayType('audio/ogg; codecs="vorbis"') ? '.ogg'
    : probe.canPlayType && probe.canPlayType('audio/mpeg') ? '.mp3' : '.ogg';
  // Encoder delay that an MP3 decoder which ignores the gapless header leaves at the start.
  const MP3_DELAY = 1105 / 44100;
  const music = {
    ctx: null, gain: null,
    bytes: new Map(),     // url -> Promise<ArrayBuffer>: every clip fetched, at most once
    decoded: new Map(),   // url -> Promise<AudioBuffer>: the last two used
    source: null, sourceUrl: '',
    fetches: 0, refused: false,
    resumes: 0,  // resume() calls answered, either way
    volume: 1,   // of the music and the cues, as the game's settings ask
    cues: 0, buzzes: 0,  // cue sounds started, buzzes asked for
  };
  let wantMusic = { url: '', playing: false }, musicUnlocked = false;

  function clipFile(url) { return url.replace(/\.ogg$/, musicExt); }

  function clipBytes(file) {
    let p = music.bytes.get(file);
    if (!p) {
      music.fetches++;
      p = fetch(file).then((r) => {
        if (!r.ok) throw new Error(`HTTP ${r.status}`);
        return r.arrayBuffer();
      });
      p.catch(() => music.bytes.delete(file));  // tried again next time it is wanted
      music.bytes.set(file, p);
    }
    return p;
  }

  function clipSound(file) {
    let p = music.decoded.get(file);
    if (p) {
      music.decoded.delete(file);  // most recent last
    } else {
      // decodeAudioData takes the buffer over: it decodes a copy.
      p = clipBytes(file).then((b) => new Promise((ok, bad) => music.ctx.decodeAudioData(b.slice(0), ok, bad)));
      p.catch(() => music.decoded.delete(file));
    }
    music.decoded.set(file, p);
    while (music.decoded.size > 2) music.decoded.delete(music.decoded.keys().next().value);
    return p;
  }

  function stopSource() {
    if (!music.source) return;
    try { music.source.stop(); } catch (e) { /* never started */ }
    music.source.disconnect();
    music.source = null;
    music.sourceUrl = '';
  }

  function startMusic() {
    if (!wantMusic.playing || !wantMusic.url || !music.ctx) return;
    const url = wantMusic.url;
    if (music.source && music.sourceUrl === url) return;
    stopSource();
    const file = clipFile(url);
    clipSound(file).then((buf) => {
      if (!wantMusic.playing || wantMusic.url !== url || music.source) return;
      const src = music.ctx.createBufferSource();
      src.buffer = buf;
      src.loop = true;
      const len = loops[url.replace(/\.ogg$/, '')];
      if (len && len < buf.duration) {
        const start = file.endsWith('.mp3') && buf.duration - len > MP3_DELAY ? MP3_DELAY : 0;
        src.loopStart = start;
        src.loopEnd = start + len;
      }
      src.connect(music.gain);
      src.start(0, src.loopStart || 0);
      music.source = src;
      music.sourceUrl = url;
    }, (e) => {
      if (!reported.has(file)) {
        reported.add(file);
        console.warn(`campus-years: cannot play music ${file}: ${e && e.message}`);
      }
    });
  }

  // Sound starts inside a tap or a key press: the context is made or resumed there. Only
  // NotAllowedError is the browser saying no; the next tap tries again.
  function unlockMusic() {
    if (!AudioCtx) return;
    if (!music.ctx) {
      music.ctx = new AudioCtx();
      music.gain = music.ctx.createGain();
      music.gain.gain.value = music.volume;
      music.gain.connect(music.ctx.destination);
      for (const name of CUES) cueSound(name);  // small: ready before the next tap
    }
    if (music.ctx.state === 'suspended' && !document.hidden) {
      music.ctx.resume().then(() => { music.refused = false; }, (e) => {
        if (e && e.name === 'NotAllowedError') {
          music.refused = true;
          musicUnlocked = false;
        }
      }).finally(() => { music.resumes++; });
    }
    if (musicUnlocked) return;
    musicUnlocked = true;
    startMusic();
  }
  window.addEventListener('keydown', unlockMusic);
  // Quiet while the page is out of sight; back where it was when it returns.
  document.addEventListener('visibilitychange', () => {
    if (!music.ctx) return;
    if (document.hidden) music.ctx.suspend();
    else if (musicUnlocked) music.ctx.resume().catch(() => {});
  });

  page.music = function (url, play) {
    wantMusic = { url, playing: play };
    if (!play) {
      stopSource();
      return;
    }
    if (!assets.has(url)) {
      if (!reported.has(url)) {
        reported.add(url);
        console.warn('campus-years: missing music ' + url);
      }
      stopSource();
      return;
    }
    if (musicUnlocked) startMusic();
  };

  // --- cues: a short sound over the music for a tap, a message, a refusal; a buzz on a refusal ---

  const CUES = ['gen/sounds/tap', 'gen/sounds/message', 'gen/sounds/refusal'];
  const cueSounds = new Map();  // name -> Promise<AudioBuffer>, each decoded once
  function cueSound(name) {
    let p = cueSounds.get(name);
    if (!p) {
      const file = name + musicExt;
      if (!assets.has(file)) return Promise.reject(new Error(`missing sound ${file}`));
      p = fetch(file).then((r) => {
        if (!r.ok) throw new Error(`HTTP ${r.status}`);
        return r.arrayBuffer();
      }).then((b) => new Promise((ok, bad) => music.ctx.decodeAudioData(b, ok, bad)));
      p.catch(() => cueSounds.delete(name));  // tried again at the next cue
      cueSounds.set(name, p);
    }
    return p;
  }

  page.volume = function (percent) {
    music.volume = Math.max(0, Math.min(100, percent)) / 100;
    if (music.gain) music.gain.gain.value = music.volume;
  };

  // Sounds only once the player's tap has let sound start (as the music does).
  page.cue = function (name) {
    if (!music.ctx || music.ctx.state !== 'running') return;
    cueSound(name).then((buf) => {
      const src = music.ctx.createBufferSource();
      src.buffer = buf;
      src.connect(music.gain);
      src.onended = () => src.disconnect();
      src.start();
      music.cues++;
    }, () => {});
  };

  page.canBuzz = () => typeof navigator.vibrate === 'function';
  page.buzz = function () {
    if (!page.canBuzz()) return;
    music.buzzes++;
    try { navigator.vibrate(40); } catch (e) { /* not allowed before the first tap */ }
  };

  // Every clip of the format this browser plays, kept by the service worker ahead of need, so a
  // player offline hears every place: one at a time, each when the page is idle, once the game is
  // up and the other screens are in (boot.js starts it when the worker is active). A clip that
  // cannot be had now ends the round; the next start tries again.
  const keeping = { total: 0, kept: 0, done: false, failed: '', startedAt: 0 };
  page.keepMusic = function (worker) {
    if (keeping.startedAt || !worker) return;
    keeping.startedAt = performance.now();
    const files = [...assets].filter((a) => a.startsWith('gen/music/') && a.endsWith(musicExt));
    keeping.total = files.length;
    const idle = (f) => (window.requestIdleCallback ? requestIdleCallback(f, { timeout: 2000 }) : setTimeout(f, 250));
    const next = () => {
      if (keeping.kept >= files.length) {
        keeping.done = true;
        return;
      }
      idle(() => {
        const answer = new MessageChannel();
        answer.port1.onmessage = (ev) => {
          answer.port1.close();
          if (!ev.data || !ev.data.kept) {
            keeping.failed = files[keeping.kept];
            return;
          }
          keeping.kept++;
          next();
        };
        worker.postMessage({ keep: files[keeping.kept] }, [answer.port2]);
      });
    };
    next();
  };

  page.musicState = function () {
    return {
      clip: wantMusic.url, wanted: wantMusic.playing, unlocked: musicUnlocked,
      playing: !!music.source && !!music.ctx && music.ctx.state === 'running',
      file: music.source ? clipFile(music.sourceUrl) : '',
      loopStart: music.source ? music.source.loopStart : 0, loopEnd: music.source ? music.source.loopEnd : 0,
      duration: music.source ? music.source.buffer.duration : 0,
      fetches: music.fetches, decodedKept: music.decoded.size, refused: music.refused,
      resumes: music.resumes,
      keeping: { ...keeping },  // the clips kept for playing offline
      volume: music.volume, cues: music.cues, buzzes: music.buzzes,
    };
  };


  // --- the accessibility layer: the open screen as page elements over the canvas ---
  // Built from the game's description of the screen (the list scripted play's describe prints),
  // and only when it changed: each button a <button> (its second line its description, an
  // unavailable one aria-disabled with the reason), each text a paragraph, a new message read out
  // by a polite live region, the stat bar and the date as words. Invisible, and over the rect
  // each is drawn in, so touch exploration finds them where the player sees them; pressing one is
  // a tap at its centre, through the same queue as a finger's.

  const layer = document.getElementById('a11y');
  const live = document.getElementById('a11y-live');
  const descs = document.getElementById('a11y-descs');
  const layerItems = new Map();  // kind:id -> element
  const spoken = new Map();      // kind:id -> the message text read out last
  let layerScreen = null, layerPending = null, layerScheduled = false, liveTimer = 0, focusing = false;
  let placeReader = false;  // a new screen: the reader's place goes to it once it shows something
  page.a11yStats = {
    builds: 0,
    ms: 0
  };

  function placeLayer() {
    const layer = document.getElementById('a11y');  // also asked before this part has run
    if (!layer) return;
    const r = canvas.getBoundingClientRect();
    const k = view.scale / view.css;
    layer.style.transform =
        `translate(${r.left + view.ox / view.css}px, ${r.top + view.oy / view.css}px) scale(${k})`;
  }

  // A press and a release at the centre of a layout rect, as a tap there makes them.
  function tapAt(rect) {
    const x = Math.floor(rect[0] + rect[2] / 2), y = Math.floor(rect[1] + rect[3] / 2), t = performance.now();
    events.push([1, x, y, '', t], [2, x, y, '', t]);
    guard();
    unlockMusic();
    return [x, y];
  }

  function layerItem(it) {
    const el = document.createElement(it.k === 'text' ? 'p' : it.k === 'img' ? 'div' : 'button');
    el.className = 'a11y-item';
    if (el.tagName === 'BUTTON') {
      el.type = 'button';
      el.addEventListener('click', (ev) => {
        ev.preventDefault();
        const [x, y] = tapAt(el.cyRect);
        // A field takes the focus inside the press, so a phone brings up its keyboard.
        if (el.cyKind === 'field') {
          const f = fieldAt(x, y);
          if (f) focusField(f);
        }
      });
    } else if (it.k === 'img') {
      el.setAttribute('role', 'img');
    }
    return el;
  }

  function setAttr(el, name, value) {
    if (value === null || value === '') {
      if (el.hasAttribute(name)) el.removeAttribute(name);
    } else if (el.getAttribute(name) !== value) {
      el.setAttribute(name, value);
    }
  }

  function updateItem(el, it) {
    el.cyRect = it.r;
    el.cyKind = it.k;
    el.dataset.id = it.id;
    const place = `left:${it.r[0]}px;top:${it.r[1]}px;width:${it.r[2]}px;height:${it.r[3]}px`;
    if (el.cyPlace !== place) {
      el.style.cssText = place;
      el.cyPlace = place;
    }
    const text = it.k === 'field' ? `${it.s || '输入'}：${it.t || '空'}` : it.t.replace(/\n/g, ' ');
    if (it.k === 'img')
      setAttr(el, 'aria-label', text);
    else if (el.textContent !== text)
      el.textContent = text;
    if (it.k === 'text') setAttr(el, 'tabindex', it.m ? '-1' : null);
    if (el.tagName !== 'BUTTON') return;
    // The second line (and why it cannot be used now) as the button's description.
    const second = (it.s || '').replace(/\n/g, ' ');
    const said =
        [it.k === 'button' ? second : '', it.u ? `暂不可用：${it.u}` : ''].filter(Boolean).join('。');
    const id = 'a11y-d-' + it.id;
    let d = document.getElementById(id);
    if (said) {
      if (!d) {
        d = document.createElement('span');
        d.id = id;
        descs.appendChild(d);
      }
      if (d.textContent !== said) d.textContent = said;
      setAttr(el, 'aria-describedby', id);
    } else {
      setAttr(el, 'aria-describedby', null);
      if (d) d.remove();
    }
    setAttr(el, 'aria-disabled', it.u ? 'true' : null);  // still pressed: a tap shows the refusal
  }

  function buildLayer() {
    layerScheduled = false;
    const json = layerPending;
    layerPending = null;
    if (!layer || json === null) return;
    const t0 = performance.now();
    const d = JSON.parse(json);
    const newScreen = d.screen !== layerScreen;
    layerScreen = d.screen;
    const active = document.activeElement;
    const seen = new Set();
    let prev = null, first = null, firstMessage = null;
    const heard = [];
    for (const it of d.items) {
      const key = it.k + ':' + it.id;
      seen.add(key);
      let el = layerItems.get(key);
      if (!el || newScreen) {
        if (el) el.remove();
        el = layerItem(it);
        layerItems.set(key, el);
      }
      updateItem(el, it);
      const at = prev ? prev.nextSibling : layer.firstChild;
      if (at !== el) layer.insertBefore(el, at);  // reading order; the focused element stays itself
      prev = el;
      if (!first && el.tagName === 'BUTTON') first = el;
      if (it.m) {
        if (!firstMessage) firstMessage = el;
        if (spoken.get(key) !== it.t) heard.push([key, it.t]);
      }
    }
    for (const [key, el] of layerItems) {
      if (seen.has(key)) continue;
      el.remove();
      layerItems.delete(key);
      spoken.delete(key);
      const desc = document.getElementById('a11y-d-' + key.slice(key.indexOf(':') + 1));
      if (desc && !seen.has('button:' + key.slice(key.indexOf(':') + 1))) desc.remove();
    }
    if (newScreen) placeReader = true;
    if (placeReader && (firstMessage || first)) {
      // A new screen: the reader starts at its first message, or its first button.
      placeReader = false;
      for (const [key, t] of heard) spoken.set(key, t);
      heard.length = 0;
      const to = firstMessage || first;
      const busy =
          editing || (active && active !== document.body && active.isConnected && !layer.contains(active));
      if (!busy) {
        focusing = true;  // the reader's place, not the keyboard's: no ring on the canvas
        to.focus({preventScroll: true});
        focusing = false;
      }
    }
    if (heard.length) {
      // Read once the words stand still (a crawl types its text a character at a time).
      clearTimeout(liveTimer);
      liveTimer = setTimeout(() => {
        const now = [];
        for (const [key] of heard) {
          const el = layerItems.get(key);
          if (!el) continue;
          spoken.set(key, el.textContent);
          now.push(el.textContent);
        }
        if (now.length) live.textContent = now.join('\n');
      }, 400);
    }
    page.a11yStats.builds++;
    page.a11yStats.ms += performance.now() - t0;
  }

  // Kept for a moment the page is idle: the frame is drawn first.
  page.describe = function(json) {
    layerPending = json;
    if (layerScheduled) return;
    layerScheduled = true;
    if (window.requestIdleCallback)
      requestIdleCallback(buildLayer, {timeout: 100});
    else
      setTimeout(buildLayer, 16);
  };

  if (layer) {
    // The control the keyboard or a reader is on is ringed on the canvas, as the window does.
    layer.addEventListener('focusin', (ev) => {
      if (!focusing && ev.target.tagName === 'BUTTON' && ev.target.cyKind !== 'continue') {
        events.push([9, 0, 0, ev.target.dataset.id]);
      }
    });
    layer.addEventListener('focusout', () => events.push([9, 0, 0, '']));
    placeLayer();
  }

  // --- the save carried to another device: a download, and a file from the picker ---

  const LARGEST_IMPORT = 1 << 20;  // as the game's own bound
  page.downloadSave = function(text, name) {
    const url = URL.createObjectURL(new Blob([text], {type: 'application/json'}));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.style.display = 'none';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  };
  const picker = document.getElementById('import');
  page.pickSave = function() {
    if (!picker) return;
    picker.value = '';
    picker.click();
  };
  if (picker) {
    picker.addEventListener('change', () => {
      const file = picker.files && picker.files[0];
      if (!file) return;
      const name = file.name;
      if (file.size > LARGEST_IMPORT) {
        events.push([8, 1, 0, JSON.stringify({name})]);
        return;
      }
      file.text().then(
          (text) => events.push([8, 0, 0, JSON.stringify({name, text})]),
          () => events.push([8, 2, 0, JSON.stringify({name})]));
    });
  }

  // --- the system back gesture ---
  // One extra history entry stands in front of the page (set by a tap, as browsers skip entries
  // made without one). Going back from it asks the game to close its message or go back one
  // screen; where the game has no way back, the page is left as usual.
  let guarded = false;
  function guard() {
    if (guarded) return;
    history.pushState({ cyBack: true }, '');
    guarded = true;
  }
  canvas.addEventListener('pointerdown', guard);
  window.addEventListener('popstate', () => {
    if (!guarded) return;
    guarded = false;
    if (!page.framesDrawn) history.back();
    else events.push([7, 0, 0, '']);
  });
  page.backDone = function (handled) {
    if (handled) guard();
    else history.back();
  };

  // --- the save ---

  // The whole save is one JSON object under one localStorage key. setItem replaces it whole or
  // throws, so a frame's changes land together or not at all and the last good save stays as it
  // was; the write is read back before the game hears it landed. (IndexedDB and the origin's
  // private files answer only after the frame that wrote: the game must know at once.)
  // Only the tab that owns the save writes (see below).
  const save = { owner: true, failure: '' };

  function storage() {
    try {
      return window.localStorage || null;
    } catch (e) {
      return null;  // storage switched off for the site
    }
  }

  function quotaError(e) {
    return e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
      e.code === 22 || e.code === 1014);
  }

  // The stored text, '' when there is none, null when the page has no storage.
  page.loadSave = function () {
    const ls = storage();
    if (!ls) return null;
    try {
      const s = ls.getItem(SAVE_KEY);
      return s === null ? '' : s;
    } catch (e) {
      return null;
    }
  };

  // True only when the storage holds json afterwards; else page.saveFailure() says why:
  // 'elsewhere' (another tab owns the save), 'no-storage', 'quota', 'not-kept', 'refused'.
  page.writeSave = function (json) {
    const ls = storage();
    if (!save.owner) {
      save.failure = 'elsewhere';
    } else if (!ls) {
      save.failure = 'no-storage';
    } else {
      try {
        ls.setItem(SAVE_KEY, json);
        if (ls.getItem(SAVE_KEY) === json) {
          save.failure = '';
          return true;
        }
        save.failure = 'not-kept';
      } catch (e) {
        save.failure = quotaError(e) ? 'quota' : 'refused';
      }
    }
    return false;
  };
  page.saveFailure = function () { return save.failure; };

  // Before an import writes over it: the stored save under a key of its own, named as the
  // desktop names a save it moves aside ("campus-years/save.20250901-120000.bak"); '' when
  // nothing was stored, null when it could not be kept.
  page.backupSave = function() {
    const ls = storage();
    if (!save.owner)
      save.failure = 'elsewhere';
    else if (!ls)
      save.failure = 'no-storage';
    if (!save.owner || !ls) return null;
    try {
      const now = ls.getItem(SAVE_KEY);
      if (now === null) return '';
      const d = new Date(), p = (n) => String(n).padStart(2, '0');
      const stamp = `${d.getFullYear()}${p(d.getMonth() + 1)}${p(d.getDate())}-${p(d.getHours())}${
          p(d.getMinutes())}${p(d.getSeconds())}`;
      let key = `${SAVE_KEY}.${stamp}.bak`;
      for (let n = 2; ls.getItem(key) !== null; n++) key = `${SAVE_KEY}.${stamp}-${n}.bak`;
      ls.setItem(key, now);
      if (ls.getItem(key) === now) return key;
      save.failure = 'not-kept';
    } catch (e) {
      save.failure = quotaError(e) ? 'quota' : 'refused';
    }
    return null;
  };

  // --- one tab owns the save ---

  // The tab that holds the lock writes; a tab opened later tells the player the game is open
  // elsewhere and writes nothing until the player takes the game over there, which makes the
  // first tab stop writing and say so. Web Locks where the browser has them, else a message
  // channel (BroadcastChannel, or storage events) with which the owner answers newcomers.
  const LOCK = 'campus-years/save';
  const TAB_KEY = 'campus-years/tabs';  // storage-event messages between tabs
  const TAKING_OVER = 'campus-years/take-over';  // sessionStorage: this tab asked to take over

  const tabNotice = (function () {
    const style = document.createElement('style');
    style.textContent = `
      #tabs { position: fixed; inset: 0; z-index: 10; display: none; align-items: center;
        justify-content: center; padding: 24px; box-sizing: border-box; background: rgba(35,37,66,0.78);
        font-family: ${FONT}; touch-action: none; }
      #tabs .card { max-width: 340px; padding: 28px 24px 24px; box-sizing: border-box; text-align: center;
        background: #FFF8EC; color: #2E2A3B; border: 4px solid #2E2A3B; border-radius: 28px;
        box-shadow: 0 10px 28px rgba(46,42,59,0.30); font-size: 19px; line-height: 1.6; }
      #tabs .title { font-size: 23px; font-weight: bold; margin-bottom: 10px; }
      #tabs button { margin-top: 22px; padding: 10px 30px; font: bold 19px ${FONT}; color: #FFF8EC;
        background: #FF8A5B; border: 3px solid #2E2A3B; border-radius: 999px; box-shadow: 0 5px 0 #2E2A3B; }
      #tabs button:active { background: #E0643A; transform: translateY(3px); box-shadow: 0 2px 0 #2E2A3B; }`;
    document.head.appendChild(style);
    const el = document.createElement('div');
    el.id = 'tabs';
    el.innerHTML = '<div class="card"><div class="title"></div><div class="text"></div><button type="button"></button></div>';
    document.body.appendChild(el);
    el.querySelector('button').addEventListener('click', takeOver);
    return {
      el,
      show(title, text, button) {
        el.querySelector('.title').textContent = title;
        el.querySelector('.text').textContent = text;
        el.querySelector('button').textContent = button;
        el.style.display = 'flex';
        el.dataset.state = save.state;
      },
    };
  })();

  function elsewhere() {
    save.owner = false;
    save.state = 'elsewhere';
    tabNotice.show('游戏已在别处打开', '大学四年正在另一个窗口或标签页中进行。为免两边的进度互相覆盖，这里不会存档。',
      '在这里继续玩');
  }

  function takenOver() {
    save.owner = false;
    save.state = 'taken-over';
    tabNotice.show('游戏已转到别处', '你在另一个窗口或标签页中接着玩了，这里已停止存档。', '回到这里玩');
  }

  // Reloads into ownership: the new page takes the lock from the other tab and reads the save
  // the other tab wrote last.
  function takeOver() {
    try { sessionStorage.setItem(TAKING_OVER, '1'); } catch (e) { /* then it asks as a newcomer */ }
    location.reload();
  }

  function claimSave() {
    let steal = false;
    try {
      steal = sessionStorage.getItem(TAKING_OVER) === '1';
      sessionStorage.removeItem(TAKING_OVER);
    } catch (e) { /* no session storage */ }
    save.state = 'owner';
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request(LOCK, steal ? { steal: true } : { ifAvailable: true }, (lock) => {
        if (!lock) {
          elsewhere();
          return null;
        }
        return new Promise(() => {});  // held as long as the page lives
      }).catch((e) => { if (e && e.name === 'AbortError') takenOver(); });
      return;
    }
    const me = Math.random().toString(36).slice(2);
    const post = (m) => {
      m.from = me;
      if (channel) channel.postMessage(m);
      else try { localStorage.setItem(TAB_KEY, JSON.stringify({ ...m, n: Math.random() })); } catch (e) { /* full */ }
    };
    const hear = (m) => {
      if (!m || m.from === me) return;
      if (m.type === 'hello' && save.owner) post({ type: 'here', to: m.from });
      else if (m.type === 'here' && m.to === me && save.state === 'owner') elsewhere();
      else if (m.type === 'take-over' && save.owner) takenOver();
    };
    const channel = window.BroadcastChannel ? new BroadcastChannel(LOCK) : null;
    if (channel) channel.onmessage = (ev) => hear(ev.data);
    else window.addEventListener('storage', (ev) => {
      if (ev.key === TAB_KEY && ev.newValue) try { hear(JSON.parse(ev.newValue)); } catch (e) { /* not ours */ }
    });
    post({ type: steal ? 'take-over' : 'hello' });
  }
  claimSave();
  page.saveState = function () { return { owner: save.owner, state: save.state, failure: save.failure }; };

  // --- scripted play, for the tests ---

  // Plays the text of a .play file on the game's own frame loop (see cy_script_start); the
  // outcome, {status, out, err} as campus-years --script gives them, is kept in page.script.
  // opts.files holds the files it includes, by the path the runner makes of each (the folder
  // of opts.name joined with the include's own path).
  page.script = null;
  page.scriptFiles = {};
  page.scriptFile = function (path) {
    return Object.prototype.hasOwnProperty.call(page.scriptFiles, path) ? page.scriptFiles[path] : null;
  };
  page.runScript = function (text, opts) {
    const o = opts || {};
    page.scriptFiles = o.files || {};
    const rc = window.Module.ccall('cy_script_start', 'number', ['string', 'string', 'number', 'number'],
      [o.name || 'script', text, o.pageStore ? 1 : 0, o.perFrame || 1]);
    page.script = rc === 0 ? { running: true } : { running: false, status: -1, out: '', err: 'no script can start now' };
    return rc === 0;
  };
  page.scriptDone = function (status, out, err) { page.script = { running: false, status, out, err }; };

  // --- messages over the page ---

  // With a button (its label and what it does), the message goes away when it is tapped.
  page.message = function (text, button, action) {
    const m = document.getElementById('message');
    m.textContent = text;
    if (layer) layer.inert = true;  // the page's message is what there is to read now
    if (button) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = button;
      b.addEventListener('click', () => {
        m.style.display = 'none';
        m.textContent = '';
        if (layer) layer.inert = false;
        action();
      });
      m.appendChild(b);
    }
    m.style.display = 'flex';
  };

  // The font: what was measured with a fallback is measured again whenever a part of it
  // arrives. The whole font (the face without a unicode-range) is fetched once the title is up
  // and the other screens are in (boot.js asks for it).
  page.wholeFont = () => {};
  if (document.fonts) {
    const fresh = () => {
      fontMetrics = null;
      fontVersion++;
      dirty = true;
    };
    // document.fonts.load(text) would fetch every face that covers the text, the whole font too.
    const faces = (whole) => {
      const out = [];
      document.fonts.forEach((f) => {
        if (f.family.replace(/"/g, '') === 'CY Micro Hei' && /^U\+0+-10FFFF$/i.test(f.unicodeRange) === whole) out.push(f);
      });
      return out;
    };
    // A browser sets up each size of a font at its first measurement, some milliseconds each on
    // a slow phone: the title's sizes are set up while the game is still on its way.
    const warm = () => {
      fresh();
      for (const size of TITLE_SIZES) for (const bold of [false, true]) page.measure('大', size, bold);
      metrics();
    };
    Promise.all(faces(false).map((f) => f.load())).then(warm, () => {});
    if (document.fonts.addEventListener) document.fonts.addEventListener('loadingdone', fresh);
    page.wholeFont = () => faces(true).forEach((f) => f.load().catch(() => {}));
  }

  prepareTitle();
  window.cyPage = page;
})();
