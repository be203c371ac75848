/*
 * Breaks UTF-8 text into lines that fit a box and caches everything it measures. layout() looks
 * for a stored result, else wraps the text with wrapText(), measures the lines and tries smaller
 * sizes until they fit or the minimum is reached. wrapText() works on the unbreakable units from
 * tokens(), while width() splits bold text with pieces() so that dots are measured at the weight
 * they are drawn in. The caches depend on the fonts' measurements, and forget() empties them all.
 */
#include "platform/look/text_layout.hpp"

#include <algorithm>

namespace cy::look {
namespace {

constexpr size_t kMaxLayouts = 4000, kMaxWidths = 20000;

// A stray continuation byte counts as one character, so scanning always moves forward.
size_t charLen(unsigned char b) { return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1; }

uint32_t decode(std::string_view s, size_t i, size_t n) {
  auto b = static_cast<unsigned char>(s[i]);
  if (n == 1) return b;
  // The mask keeps the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. The bytes
  // EF BC 8C give 0xFF0C. A sequence cut off by the end of the string is decoded from what is
  // there.
  uint32_t cp = b & (0x7F >> n);
  for (size_t k = 1; k < n && i + k < s.size(); ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

bool isCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || cp == 0x2026 || cp == 0x2014 || cp == 0x201C || cp == 0x201D ||
         cp == 0x2018 || cp == 0x2019 || cp == 0x00B7 || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Not at the start of a line.
bool closing(std::string_view ch) {
  static const std::string_view set[] = {"，", "。", "！", "？", "、", "；", "：", "”",  "）",
                                         "」", "』", "》", "〉", "】", "…",  "’",  "～", "%",
                                         ",",  ".",  "!",  "?",  ";",  ":",  ")"};
  return std::find(std::begin(set), std::end(set), ch) != std::end(set);
}
// Not at the end of a line.
bool opening(std::string_view ch) {
  static const std::string_view set[] = {"“", "（", "《", "「", "『", "【", "‘", "〈", "("};
  return std::find(std::begin(set), std::end(set), ch) != std::end(set);
}

// Dots that a thickened stroke would join: the ellipses (… ‥ ⋯) and the full stop.
bool dot(uint32_t cp) { return cp == 0x2026 || cp == 0x2025 || cp == 0x22EF || cp == '.'; }

struct Token {
  std::string text;
  bool spaceBefore = false;
};

// Splits a paragraph into units that may not be broken: single CJK characters, whole words, and
// either with its punctuation attached. "你好，world (ok)" gives "你", "好，", "world" and "(ok)". Runs
// of blanks collapse into one spaceBefore flag, and leading blanks vanish.
std::vector<Token> tokens(std::string_view para) {
  std::vector<Token> out;
  bool space = false, glueNext = false, inWord = false;
  for (size_t i = 0; i < para.size();) {
    size_t n = std::min(charLen(static_cast<unsigned char>(para[i])), para.size() - i);
    std::string_view ch = para.substr(i, n);
    uint32_t cp = decode(para, i, n);
    i += n;
    if (cp == ' ' || cp == '\t' || cp == 0x3000) {
      space = true;
      inWord = false;
      continue;
    }
    bool cjk = isCjk(cp);
    if (!out.empty() && !space && (glueNext || closing(ch) || (!cjk && inWord))) {
      out.back().text += ch;  // stays with what comes before
    } else {
      out.push_back({std::string(ch), space && !out.empty()});
    }
    glueNext = opening(ch);
    inWord = !cjk && !glueNext;
    space = false;
  }
  return out;
}

}  // namespace

// Fills each line greedily, paragraph by paragraph. An empty paragraph yields an empty line, so
// even empty text returns one line; callers rely on that when they use back() or size() - 1.
std::vector<std::string> wrapText(std::string_view text, int width,
                                  const std::function<int(std::string_view)>& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view para =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    std::string line;
    for (const Token& t : tokens(para)) {
      std::string cand = line.empty() ? t.text : line + (t.spaceBefore ? " " : "") + t.text;
      if (measure(cand) <= width) {
        line = std::move(cand);
        continue;
      }
      if (!line.empty()) lines.push_back(line);
      line.clear();
      // Only the token's text starts the new line; the space before it is dropped at the break.
      if (measure(t.text) <= width) {
        line = t.text;
        continue;
      }
      // Wider than the line on its own: break between characters.
      for (size_t i = 0; i < t.text.size();) {
        size_t n = std::min(charLen(static_cast<unsigned char>(t.text[i])), t.text.size() - i);
        std::string c = line + t.text.substr(i, n);
        // A line takes at least one character even if that is too wide, so no empty line is pushed
        // here. The remainder stays in line, and the next token may join it.
        if (!line.empty() && measure(c) > width) {
          lines.push_back(line);
          line = t.text.substr(i, n);
        } else {
          line = std::move(c);
        }
        i += n;
      }
    }
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Joined together, the pieces give the line back unchanged. Bold "Wait... ok." becomes "Wait"
// bold, "..." regular and " ok." bold.
std::vector<Piece> pieces(std::string_view line, bool bold) {
  std::vector<Piece> out;
  if (!bold) {
    if (!line.empty()) out.push_back({std::string(line), false});
    return out;
  }
  // A lone full stop stays bold; two or more in a row, and any ellipsis, are regular.
  auto isDotAt = [&](size_t i, size_t n) {
    uint32_t cp = decode(line, i, n);
    if (!dot(cp)) return false;
    if (cp != '.') return true;
    return (i > 0 && line[i - 1] == '.') || (i + 1 < line.size() && line[i + 1] == '.');
  };
  for (size_t i = 0; i < line.size();) {
    size_t n = std::min(charLen(static_cast<unsigned char>(line[i])), line.size() - i);
    bool weight = !isDotAt(i, n);
    if (out.empty() || out.back().bold != weight) out.push_back({"", weight});
    out.back().text.append(line.substr(i, n));
    i += n;
  }
  return out;
}

int TextLayouter::width(std::string_view line, int size, bool bold) {
  if (line.empty()) return 0;
  std::string key;
  key.reserve(line.size() + 8);
  key.append(line);
  // The separator keeps text ending in digits apart from the size that follows.
  key += '\x1f';
  key += std::to_string(size);
  key += bold ? 'b' : 'r';
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  if (widths_.size() > kMaxWidths) widths_.clear();
  int w = 0;
  std::vector<Piece> ps = pieces(line, bold);
  if (ps.size() == 1) {
    ++measured_;
    w = fonts_.width(line, size, ps[0].bold);
  } else {
    // Each piece has one weight, so the recursion stops there. It also caches the widths addText()
    // asks for when it places the runs.
    for (const Piece& p : ps) w += width(p.text, size, p.bold);
  }
  widths_.emplace(std::move(key), w);
  return w;
}

int TextLayouter::height(int size) {
  if (auto it = heights_.find(size); it != heights_.end()) return it->second;
  ++measured_;
  return heights_[size] = fonts_.height(size);
}

void TextLayouter::forget() {
  widths_.clear();
  heights_.clear();
  layouts_.clear();
}

const TextLayout& TextLayouter::layout(const std::string& text, const TextSetting& setting, int w, int h) {
  // The key holds every input that affects the result; a new field in TextSetting that changes the
  // layout must be added here too.
  std::string key = text + '\x1f' + std::to_string(setting.size) + ',' + std::to_string(setting.bold) + ',' +
                    std::to_string(setting.outline) + ',' + std::to_string(setting.shrink) + ',' +
                    std::to_string(w) + ',' + std::to_string(h);
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  // Emptying the table destroys layouts handed out earlier, so a returned reference must not be
  // kept across another layout() call.
  if (layouts_.size() > kMaxLayouts) layouts_.clear();
  TextLayout l;
  int size = setting.size;
  while (true) {
    int pad = 2 * setting.outline;
    l.lines = wrapText(text, w - pad, [&](std::string_view s) { return width(s, size, setting.bold); });
    l.size = size;
    l.lineSkip = lineSkip(size);
    // Lines are lineSkip apart, but the last one counts with its font height; the outline is added
    // once above and once below.
    l.height = static_cast<int>(l.lines.size() - 1) * l.lineSkip + height(size) + pad;
    l.widths.clear();
    bool wide = false;
    for (auto& line : l.lines) {
      l.widths.push_back(width(line, size, setting.bold));
      // Wrapping cannot split a single character, so a line may still be too wide and call for a
      // smaller size.
      wide |= l.widths.back() + pad > w;
    }
    l.fits = !wide && l.height <= h;
    if (l.fits || !setting.shrink || size <= kMinTextSize) break;
    // Steps down by 2 without passing the minimum. The text is wrapped afresh at each size, and at
    // the minimum the result is kept even with fits false.
    size = std::max(kMinTextSize, size - 2);
  }
  return layouts_.emplace(std::move(key), std::move(l)).first->second;
}

}  // namespace cy::look
