// The page side of the browser backend: draws on the canvas in layout pixels, queues pointer
// and typing events for the game, plays the music, keeps the save in localStorage.
'use strict';

(function () {
  const LAYOUT_W = 720, LAYOUT_H = 1280;
  const FONT = '"CY Micro Hei", "WenQuanYi Micro Hei", sans-serif';
  const SAVE_KEY = 'campus-years/save';
  const INK = '#2E2A3B';

  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d');
  const field = document.getElementById('field');
  const audio = document.getElementById('music');
  const assets = new Set(window.cyAssets || []);

  let dirty = true;       // something outside the game changed what the canvas shows
  let view = { scale: 1, ox: 0, oy: 0, css: 1 };  // layout -> canvas pixels, and canvas px per CSS px
  const events = [];      // [kind, x, y, text]
  let editing = false, closingEdit = false;
  let fontMetrics = null;
  let layouts = new Map();
  const pictures = new Map();  // url -> {img, ok}
  const reported = new Set();
  let wantMusic = { url: '', playing: false }, musicUnlocked = false;

  const page = {
    firstFrameMs: 0,
    framesDrawn: 0,
  };

  // --- the canvas and the view ---

  function resize() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    const scale = Math.min(w / LAYOUT_W, h / LAYOUT_H);
    view = {
      scale,
      ox: Math.floor((w - LAYOUT_W * scale) / 2),
      oy: Math.floor((h - LAYOUT_H * scale) / 2),
      css: dpr,
    };
    dirty = true;
    if (editing) placeField(field.cyRect);
  }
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
  page.box = function (x, y, w, h, radius, fill, outline, ow, shadowY, blur) {
    if (w <= 0 || h <= 0) return;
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

  // --- text ---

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

  function isCjk(cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
      (cp >= 0xFF00 && cp <= 0xFFEF) || cp === 0x2026 || cp === 0x2014 || cp === 0x201C || cp === 0x201D ||
      cp === 0x2018 || cp === 0x2019 || cp === 0x00B7 || (cp >= 0x20000 && cp <= 0x2FFFF);
  }
  const CLOSING = new Set(['，', '。', '！', '？', '、', '；', '：', '”', '）', '」', '』', '》', '〉', '】', '…', '’', '～',
    '%', ',', '.', '!', '?', ';', ':', ')']);
  const OPENING = new Set(['“', '（', '《', '「', '『', '【', '‘', '〈', '(']);

  // Pieces that never break inside: a CJK character with the punctuation that sticks to it,
  // a Latin word. spaceBefore: a space stood before it.
  function tokens(para) {
    const out = [];
    let space = false, glueNext = false, inWord = false;
    for (const ch of para) {
      const cp = ch.codePointAt(0);
      if (ch === ' ' || ch === '\t' || cp === 0x3000) {
        space = true;
        inWord = false;
        continue;
      }
      const cjk = isCjk(cp);
      if (out.length && !space && (glueNext || CLOSING.has(ch) || (!cjk && inWord))) {
        out[out.length - 1].text += ch;
      } else {
        out.push({ text: ch, spaceBefore: space && out.length > 0 });
      }
      glueNext = OPENING.has(ch);
      inWord = !cjk && !glueNext;
      space = false;
    }
    return out;
  }

  // Lines no wider than width: between CJK characters, at spaces, at "\n"; a word wider than
  // the line breaks between its characters.
  function wrap(text, width, measure) {
    const lines = [];
    for (const para of text.split('\n')) {
      let line = '';
      for (const t of tokens(para)) {
        const cand = line === '' ? t.text : line + (t.spaceBefore ? ' ' : '') + t.text;
        if (measure(cand) <= width) {
          line = cand;
          continue;
        }
        if (line !== '') lines.push(line);
        line = '';
        if (measure(t.text) <= width) {
          line = t.text;
          continue;
        }
        for (const ch of t.text) {
          const c = line + ch;
          if (line !== '' && measure(c) > width) {
            lines.push(line);
            line = ch;
          } else {
            line = c;
          }
        }
      }
      lines.push(line);
    }
    return lines;
  }

  const MIN_SIZE = 20;
  function lineSkip(size) { return Math.floor((size * 27 + 10) / 20); }

  // Wrapped at size, shrinking by 2 px down to MIN_SIZE while it does not fit; cached.
  function layout(text, size, bold, outline, shrink, w, h) {
    const key = `${text}\x1f${size},${bold},${outline},${shrink},${w},${h}`;
    let l = layouts.get(key);
    if (l) return l;
    if (layouts.size > 4000) layouts.clear();
    const fm = metrics();
    for (;;) {
      ctx.font = font(size, bold);
      const pad = 2 * outline;
      const measure = (s) => ctx.measureText(s).width;
      const lines = wrap(text, w - pad, measure);
      const skip = lineSkip(size);
      const height = (lines.length - 1) * skip + Math.ceil(fm.height * size) + pad;
      let wide = false;
      for (const line of lines) wide = wide || measure(line) + pad > w;
      l = { lines, size, skip, height, fits: !wide && height <= h, widths: lines.map(measure) };
      if (l.fits || !shrink || size <= MIN_SIZE) break;
      size = Math.max(MIN_SIZE, size - 2);
    }
    layouts.set(key, l);
    return l;
  }

  // align: 0 left, 1 centre, 2 right; valign: 0 top, 1 middle, 2 top when longer than a line.
  // caret: 0 none, 1 after the text, 2 at the start of an empty field.
  page.text = function (text, x, y, w, h, size, bold, outline, color, align, valign, shrink, caret) {
    if (w <= 0 || h <= 0) return;
    if (text === '' && !caret) return;
    const l = layout(text, size, bold, outline, shrink, w, h);
    const fm = metrics();
    let top = y;
    const atTop = valign === 0 || (valign === 2 && l.lines.length > 1);
    if (!atTop) top += (h - l.height) / 2;
    if (!l.fits && top < y) top = y;  // clipped: keep the start readable
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    ctx.font = font(l.size, bold);
    ctx.textBaseline = 'alphabetic';
    ctx.lineJoin = 'round';
    let endX = x, endY = top;
    l.lines.forEach((line, i) => {
      if (line === '') return;
      const lw = l.widths[i] + 2 * outline;
      const lx = align === 0 ? x : align === 2 ? x + w - lw : x + (w - lw) / 2;
      const base = top + i * l.skip + outline + fm.ascent * l.size;
      if (outline > 0) {
        ctx.strokeStyle = INK;
        ctx.lineWidth = 2 * outline;
        ctx.strokeText(line, lx + outline, base);
      }
      ctx.fillStyle = css(color);
      ctx.fillText(line, lx + outline, base);
      endX = lx + lw;
      endY = top + i * l.skip;
    });
    if (caret === 2) {
      endX = align === 1 ? x + w / 2 : x;
      endY = y + (h - fm.height * size) / 2;
    }
    if (caret) {
      ctx.fillStyle = INK;
      ctx.fillRect(Math.min(endX + 2, x + w - 3), Math.max(y, endY), 3, Math.round(size * 1.2));
    }
    ctx.restore();
  };

  // --- frames ---

  page.begin = function () {
    const w = canvas.width, h = canvas.height;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#232542';  // letterbox bars
    ctx.fillRect(0, 0, w, h);
    ctx.setTransform(view.scale, 0, 0, view.scale, view.ox, view.oy);
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 0, LAYOUT_W, LAYOUT_H);
    ctx.clip();
    // Under a background that has not arrived: a calm sky that fades into paper.
    const g = ctx.createLinearGradient(0, 0, 0, LAYOUT_H);
    g.addColorStop(0, '#BDE4F4');
    g.addColorStop(1, '#FFF8EC');
    ctx.fillStyle = g;
    ctx.fillRect(0, 0, LAYOUT_W, LAYOUT_H);
    dirty = false;
  };

  page.end = function () {
    ctx.restore();
    page.framesDrawn++;
    if (!page.firstFrameMs) {
      page.firstFrameMs = performance.now();
      document.body.classList.add('running');
    }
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
    events.push([1, x, y, '']);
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
    events.push([2, x, y, '']);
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
  // what it commits. The game's rule is asked at once, so a refused edit (a letter, a '.', an
  // amount too large) is undone before the next keystroke lands on it.
  function edited() {
    if (!editing) return;
    const m = window.Module;
    const kept = m && m.calledRun
      ? JSON.parse(m.ccall('cy_field_edit', 'string', ['string', 'string'], [fieldText, field.value]))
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

  // --- music: one looping clip, started by the first tap when the browser wants one ---

  function startMusic() {
    if (!wantMusic.playing || !wantMusic.url) return;
    if (!audio.src.endsWith('/' + wantMusic.url)) audio.src = wantMusic.url;
    try { audio.currentTime = 0; } catch (e) { /* not loaded yet */ }
    const p = audio.play();
    if (p && p.catch) p.catch(() => { musicUnlocked = false; });
  }

  function unlockMusic() {
    if (musicUnlocked) return;
    musicUnlocked = true;
    startMusic();
  }
  window.addEventListener('keydown', unlockMusic);
  // Quiet while the page is out of sight; back where it was when it returns.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) audio.pause();
    else if (musicUnlocked && wantMusic.playing && audio.src) audio.play().catch(() => {});
  });

  page.music = function (url, play) {
    wantMusic = { url, playing: play };
    if (!play) {
      audio.pause();
      return;
    }
    if (!assets.has(url)) {
      if (!reported.has(url)) {
        reported.add(url);
        console.warn('campus-years: missing music ' + url);
      }
      audio.pause();
      return;
    }
    if (musicUnlocked) startMusic();
  };

  page.musicState = function () {
    return { clip: wantMusic.url, wanted: wantMusic.playing, playing: !audio.paused, unlocked: musicUnlocked };
  };

  // --- the save ---

  // The whole save as one JSON object, so one frame's changes land in one write.
  page.loadSave = function () {
    try {
      const s = window.localStorage.getItem(SAVE_KEY);
      return s === null ? '' : s;
    } catch (e) {
      return null;
    }
  };
  page.writeSave = function (json) {
    try {
      window.localStorage.setItem(SAVE_KEY, json);
      return true;
    } catch (e) {
      return false;
    }
  };

  // --- scripted play, for the tests ---

  // Plays the text of a .play file on the game's own frame loop (see cy_script_start); the
  // outcome, {status, out, err} as campus-years --script gives them, is kept in page.script.
  page.script = null;
  page.runScript = function (text, opts) {
    const o = opts || {};
    const rc = window.Module.ccall('cy_script_start', 'number', ['string', 'string', 'number', 'number'],
      [o.name || 'script', text, o.pageStore ? 1 : 0, o.perFrame || 1]);
    page.script = rc === 0 ? { running: true } : { running: false, status: -1, out: '', err: 'no script can start now' };
    return rc === 0;
  };
  page.scriptDone = function (status, out, err) { page.script = { running: false, status, out, err }; };

  // --- messages over the page ---

  page.message = function (text) {
    const m = document.getElementById('message');
    m.textContent = text;
    m.style.display = 'flex';
  };

  // The font: layouts made with a fallback are dropped once it arrives.
  if (document.fonts) {
    document.fonts.load(font(30, false), '大学').then(() => {
      fontMetrics = null;
      layouts = new Map();
      dirty = true;
    });
  }

  window.cyPage = page;
})();
