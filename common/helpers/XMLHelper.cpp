/*
 * Turns XML text into a checked pugixml tree and its character data into ints, floats and bools,
 * and turns such values back into escaped, indented text. Reading goes through Parse, which
 * settles the encoding, repairs bad UTF-8, loads the tree and accepts it only with one root of the
 * expected name; the record templates then walk that tree and call the value parsers. Those trim
 * XML blanks and answer bad input with an empty optional. The writing functions append to the
 * caller's string, so the order of calls is the order of the text.
 */
#include "common/helpers/XMLHelper.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "common/devtools/DEV_Log.h"

namespace common {

namespace {

// Serves both directions: it is written on the root, and a prefix counts for nil only when bound
// to exactly this text.
constexpr std::string_view kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view kXsdNamespace = "http://www.w3.org/2001/XMLSchema";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Keep character data as written; a lone run of blanks inside an element is its value.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The result is a view into `s`, so it lives no longer than the text behind it. All-blank input
// gives an empty view.
std::string_view TrimXmlSpace(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && IsXmlSpace(s[b])) ++b;
  while (e > b && IsXmlSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one.
std::size_t Utf8SequenceLength(const unsigned char* s, std::size_t n) {
  // Reads the first byte unchecked, so `n` must be at least 1; the callers' loops run only while
  // bytes remain.
  const unsigned char c = s[0];
  if (c < 0x80) return 1;
  std::size_t len = 0;
  // These bounds apply to the second byte alone; some lead bytes narrow them below. Later bytes
  // use the full continuation range.
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  // C0 and C1 are left out because they could only begin an overlong form of an ASCII character.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    // A smaller second byte would be an overlong form: E0 80 AF would spell '/', which fits in one
    // byte.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no encoded surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    // F4 90 and above would lie beyond U+10FFFF, the last code point.
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Must come before any look at s[1], or a sequence cut off at the end of the text would be read
  // past its end.
  if (n < len) return 0;
  if (s[1] < lo || s[1] > hi) return 0;
  for (std::size_t i = 2; i < len; ++i) {
    if (!IsContinuation(s[i])) return 0;
  }
  return len;
}

// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Whether `prefix` is bound to the XML Schema instance namespace at `node`.
bool PrefixIsXsi(pugi::xml_node node, std::string_view prefix) {
  std::string decl = "xmlns:";
  decl.append(prefix);
  // Walks outwards from the element and lets the nearest declaration decide, so an inner rebinding
  // of the prefix hides an outer one. The document node is not an element and ends the walk.
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
    if (pugi::xml_attribute a = n.attribute(decl.c_str())) return kXsiNamespace == a.value();
  }
  return false;
}

// Writes one or two hex digits without a leading zero: a tab (0x09) becomes "&#x9;", 0x1F becomes
// "&#x1F;".
void AppendCharacterReference(std::string& out, unsigned char c) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "&#x";
  if (c >= 0x10) out += kHex[c >> 4];
  out += kHex[c & 0x0F];
  out += ';';
}

// Escapes character data or an attribute value; invalid UTF-8 becomes U+FFFD and NUL is dropped,
// since neither could be read back.
void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c >= 0x80) {
      const std::size_t len = Utf8SequenceLength(s + i, n - i);
      if (len == 0) {
        out += kReplacementCharacter;
        // Skips just the one bad byte, so readable text after it survives: E2 41 gives U+FFFD and
        // then 'A'.
        ++i;
      } else {
        out.append(text.substr(i, len));
        i += len;
      }
      continue;
    }
    ++i;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\0': break;
      // A raw CR would read back as LF (and raw white space in an attribute as a blank).
      case '\r': out += "&#xD;"; break;
      case '"':
        if (attribute) {
          out += "&quot;";
        } else {
          out += '"';
        }
        break;
      case '\n':
      case '\t':
        if (attribute) {
          AppendCharacterReference(out, c);
        } else {
          out += static_cast<char>(c);
        }
        break;
      default:
        if (c < 0x20) {
          AppendCharacterReference(out, c);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
}

}  // namespace

// --- values --------------------------------------------------------------------------------------

std::optional<int> XMLHelper::ParseInt(std::string_view text) {
  const std::string_view t = TrimXmlSpace(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    negative = t[i] == '-';
    ++i;
  }
  if (i == t.size()) return std::nullopt;
  std::int64_t value = 0;
  // One more than the largest int, because the sign is applied after the loop and -2147483648 has
  // the magnitude 2147483648.
  constexpr std::int64_t kLimit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
  for (; i < t.size(); ++i) {
    if (!IsDigit(t[i])) return std::nullopt;
    value = value * 10 + (t[i] - '0');
    // Checked at each digit, so `value` can't pass 21474836489 and the 64-bit arithmetic never
    // overflows, however long the input.
    if (value > kLimit) return std::nullopt;
  }
  if (negative) value = -value;
  // Settles the one magnitude the loop lets through on either sign: "-2147483648" is an int,
  // "2147483648" is not.
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<float> XMLHelper::ParseFloat(std::string_view text) {
  const std::string_view t = TrimXmlSpace(text);
  if (t == "INF") return std::numeric_limits<float>::infinity();
  if (t == "-INF") return -std::numeric_limits<float>::infinity();
  if (t == "NaN") return std::numeric_limits<float>::quiet_NaN();

  // The grammar is checked here: from_chars would also take "inf", "nan" and hex forms.
  const std::size_t n = t.size();
  std::size_t i = 0;
  bool negative = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) {
    negative = t[i] == '-';
    ++i;
  }
  const std::size_t intBegin = i;
  while (i < n && IsDigit(t[i])) ++i;
  const std::size_t intEnd = i;
  std::size_t fracBegin = i;
  std::size_t fracEnd = i;
  if (i < n && t[i] == '.') {
    fracBegin = ++i;
    while (i < n && IsDigit(t[i])) ++i;
    fracEnd = i;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
  if (intEnd == intBegin && fracEnd == fracBegin) return std::nullopt;
  long exponent = 0;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
      expNegative = t[i] == '-';
      ++i;
    }
    const std::size_t expBegin = i;
    while (i < n && IsDigit(t[i])) {
      // Stops growing at six digits, so a huge exponent can't overflow the long, while the
      // remaining digits are still consumed and checked.
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
      ++i;
    }
    if (i == expBegin) return std::nullopt;
    if (expNegative) exponent = -exponent;
  }
  if (i != n) return std::nullopt;

  // from_chars takes a leading minus but no plus. t[0] exists, since at least one digit was found
  // above.
  const std::string_view number = t[0] == '+' ? t.substr(1) : t;
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
  if (ec == std::errc{} && end == number.data() + number.size()) return value;
  if (ec != std::errc::result_out_of_range) return std::nullopt;

  // Out of range: the decimal exponent of the first significant digit tells overflow (no value)
  // from underflow (zero).
  long lead = 0;
  bool found = false;
  for (std::size_t k = intBegin; k < intEnd && !found; ++k) {
    if (t[k] != '0') {
      // Power of ten of the first nonzero digit: in "1200" it is the first of four, so `lead` is
      // 3.
      lead = static_cast<long>(intEnd - k) - 1;
      found = true;
    }
  }
  for (std::size_t k = fracBegin; k < fracEnd && !found; ++k) {
    if (t[k] != '0') {
      // Negative after the point: in "0.005" two zeros come first, so `lead` is -3.
      lead = -static_cast<long>(k - fracBegin) - 1;
      found = true;
    }
  }
  // The sign of the sum is enough, as float limits lie near 1e38 and 1e-45. "0.001e50" gives -3 +
  // 50 = 47 and fails; "1e-50" gives -50 and reads as zero.
  if (found && lead + exponent >= 0) return std::nullopt;
  return negative ? -0.0f : 0.0f;
}

// The match is case-sensitive: "True" yields no value.
std::optional<bool> XMLHelper::ParseBool(std::string_view text) {
  const std::string_view t = TrimXmlSpace(text);
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  return std::nullopt;
}

void XMLHelper::AppendInt(std::string& out, int value) {
  // The longest int, "-2147483648", takes 11 characters. to_chars adds no terminator, hence the
  // append by pointer range.
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

// NaN and the infinities are handled first because to_chars would spell them in forms ParseFloat
// rejects.
void XMLHelper::AppendFloat(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0.0f ? "INF" : "-INF";
    return;
  }
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  // to_chars writes a small exponent letter; this turns "1e+20" into "1E+20".
  for (char* p = buf; p != r.ptr; ++p) {
    if (*p == 'e') *p = 'E';
  }
  out.append(buf, r.ptr);
}

bool XMLHelper::IsValidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    // The data files are nearly all ASCII: skip it eight bytes at a time.
    if (n - i >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, s + i, sizeof word);
      // Tests the top bit of all eight bytes at once, so the machine's byte order doesn't matter.
      // On a hit the code below advances by one character and the loop tries a whole word again.
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    const std::size_t len = Utf8SequenceLength(s + i, n - i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// Replaces byte by byte, so FF FE becomes two U+FFFD. Each replacement turns one byte into three,
// so the result can outgrow the reserved size. NUL counts as valid here and is kept.
std::string XMLHelper::SanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t len = Utf8SequenceLength(s + i, n - i);
    if (len == 0) {
      out += kReplacementCharacter;
      ++i;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
  return out;
}

// --- reading ---------------------------------------------------------------------------------------

void XMLHelper::Log(std::string_view line) { DEV_Log::Log(line); }

void XMLHelper::LogDeserializationFailure(std::string_view message) {
  // Leaves before the message is put together when the log is off.
  if (!DEV_Log::active()) return;
  std::string line = "XMLHelper: XML data file deserialization failed.";
  line.append(message).append("\n");
  DEV_Log::Log(line);
}

void XMLHelper::LogReadFailure(std::string_view message, std::string_view cause) {
  if (!DEV_Log::active()) return;
  std::string line = "XMLHelper: XML string could not be read.";
  line.append(message).append("\n").append(cause);
  DEV_Log::Log(line);
}

// Goes by namespace, not by the usual "xsi" spelling: i:nil="1" counts if xmlns:i is bound to the
// instance namespace. The first such attribute decides, and a value that is no boolean means not
// nil.
bool XMLHelper::IsNil(pugi::xml_node node) {
  for (pugi::xml_attribute a : node.attributes()) {
    const std::string_view name = a.name();
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos || name.substr(colon + 1) != "nil") continue;
    const std::string_view prefix = name.substr(0, colon);
    // xmlns:nil declares a prefix called "nil" and says nothing about the element's value.
    if (prefix == "xmlns" || !PrefixIsXsi(node, prefix)) continue;
    const auto v = ParseBool(a.value());
    return v.value_or(false);
  }
  return false;
}

// Joins the text and CDATA runs in order, so a value split by a CDATA section reads as one string.
// On failure `text` may hold the runs gathered so far.
bool XmlRecordReader::ElementText(pugi::xml_node node, std::string& text) {
  text.clear();
  for (pugi::xml_node c : node.children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      text += c.value();
    } else if (c.type() == pugi::node_element) {
      if (error.empty()) {
        error = "Element <";
        error.append(node.name()).append("> holds the element <").append(c.name()).append("> where a value was expected (offset ");
        error.append(std::to_string(c.offset_debug())).append(").");
      }
      return false;
    }
  }
  return true;
}

// On success `root` is a handle into `doc`, so `doc` must outlive it. Each failure is logged here;
// `error` stays untouched for a NUL character or a memory failure.
bool XMLHelper::Parse(std::string_view text, std::string_view rootElement, pugi::xml_document& doc, pugi::xml_node& root,
                      std::string& error) {
  // The bytes are UTF-8 unless a byte-order mark says otherwise; the declaration is not asked.
  pugi::xml_encoding encoding = pugi::encoding_utf8;
  std::string_view bytes = text;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
  } else if (StartsWith(bytes, std::string_view("\xFF\xFE\x00\x00", 4))) {
    // Tested before UTF-16 because FF FE also begins this mark. The explicit length 4 is needed,
    // since a plain literal would end at its first zero byte.
    encoding = pugi::encoding_utf32_le;
  } else if (StartsWith(bytes, std::string_view("\x00\x00\xFE\xFF", 4))) {
    encoding = pugi::encoding_utf32_be;
  } else if (StartsWith(bytes, "\xFF\xFE")) {
    encoding = pugi::encoding_utf16_le;
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    encoding = pugi::encoding_utf16_be;
  }
  // Declared outside the block because `bytes` may point into it until the buffer is loaded.
  std::string cleaned;
  if (encoding == pugi::encoding_utf8) {
    // Only for UTF-8: in UTF-16 and UTF-32 zero bytes are part of ordinary characters.
    if (bytes.find('\0') != std::string_view::npos) {
      LogDeserializationFailure("There is an error in XML document: the text holds a NUL character.");
      return false;
    }
    if (!IsValidUtf8(bytes)) {
      cleaned = SanitizeUtf8(bytes);
      bytes = cleaned;
    }
  }

  const pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size(), kParseOptions, encoding);
  if (result.status == pugi::status_out_of_memory || result.status == pugi::status_internal_error) {
    LogReadFailure(result.description(), {});
    return false;
  }
  if (!result) {
    // For UTF-8 input the offset counts from after the byte-order mark, in the repaired text, so
    // it can differ from the position in the file.
    error = "There is an error in XML document (offset ";
    error.append(std::to_string(result.offset)).append("): ").append(result.description());
    LogDeserializationFailure(error);
    return false;
  }
  int elements = 0;
  for (pugi::xml_node c : doc.children()) {
    if (c.type() == pugi::node_element) {
      if (++elements == 1) root = c;
    } else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      // Any count but 1 is refused below. Text ahead of the root sets 2 and the root then makes it
      // 3, so the order doesn't matter.
      if (!TrimXmlSpace(c.value()).empty()) elements = 2;  // text outside the root
    }
  }
  if (elements != 1) {
    error = elements == 0 ? "There is an error in XML document: the root element is missing."
                          : "There is an error in XML document: there is more than one root element.";
    LogDeserializationFailure(error);
    return false;
  }
  // A missing attribute reads as an empty string, so no xmlns and xmlns="" are both accepted. The
  // name is compared with its prefix, so "x:Name" does not match "Name".
  const std::string_view ns = root.attribute("xmlns").value();
  if (rootElement != root.name() || !ns.empty()) {
    error = "<";
    error.append(root.name()).append(" xmlns='").append(ns).append("'> was not expected.");
    LogDeserializationFailure(error);
    return false;
  }
  return true;
}

// --- writing -------------------------------------------------------------------------------------

void XMLHelper::BeginDocument(std::string& out, std::string_view rootElement) {
  // Leaves the root's start tag open, without '>', so that WriteBody can add attributes and then
  // close it with ">" or " />".
  out += "<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<";
  out += rootElement;
  out += " xmlns:xsi=\"";
  out += kXsiNamespace;
  out += "\" xmlns:xsd=\"";
  out += kXsdNamespace;
  out += '"';
}

void XMLHelper::AppendEscapedText(std::string& out, std::string_view text) { AppendEscaped(out, text, false); }

void XMLHelper::AppendEscapedAttribute(std::string& out, std::string_view text) { AppendEscaped(out, text, true); }

// The break comes before the line it indents, so a finished document has none at its end. Depth 2
// gives CR LF and four blanks; `depth` must not be negative, as the cast would make it huge.
void XMLHelper::AppendIndent(std::string& out, int depth) {
  out += "\r\n";
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

}  // namespace common
