// The one XML reader and writer of the game's data files (game data, progress, game text).
// Records describe their own layout with a static `XmlFields(visitor, record)` that names each
// attribute, element and list in writing order; this class maps them to and from XML text.
#pragma once

#include <pugixml.hpp>

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/constants/EnumNames.h"

namespace common {

namespace xml_detail {
struct Probe;
}

/// A record that describes its XML layout:
///   template <class V, class Self> static void XmlFields(V& v, Self& r) {
///     v.Attribute("id", r.id); v.Element("Title", r.Title); v.List("Levels", "Level", r.Levels); }
/// `Self` is the record or the const record; the order of the calls is the writing order.
template <class T>
concept XmlRecord = std::is_class_v<T> && requires(xml_detail::Probe& p, T& t) { T::XmlFields(p, t); };

class XMLHelper {
 public:
  /// Reads a `T` from `xml` with the root element `rootElement`, or nothing on any failure (the
  /// reason goes to the development log). Fields may come in any order; unknown elements and
  /// attributes are skipped; absent fields keep their defaults; a value that does not parse fails
  /// the whole document. The bytes are UTF-8 unless a byte-order mark says otherwise; the
  /// encoding named in the declaration is ignored.
  template <XmlRecord T>
  static std::optional<T> FromXml(std::string_view xml, std::string_view rootElement);

  /// Writes `record` as a document with root `rootElement`: a declaration naming utf-16 (the
  /// text is UTF-8 all the same), the xsi and xsd namespace declarations on the root, two spaces
  /// of indentation per level, CR LF line breaks, fields in their table order, absent strings
  /// and records left out, empty lists as empty wrappers. Nothing when a value has no written
  /// form (an enumeration value without a name).
  template <XmlRecord T>
  static std::optional<std::string> ToXml(const T& record, std::string_view rootElement);

  // --- the value forms of XML Schema, shared with the lookups ---------------------------------
  /// Decimal int with an optional sign; surrounding white space allowed.
  static std::optional<int> ParseInt(std::string_view text);
  /// Invariant decimal float, exponent allowed, "INF", "-INF", "NaN"; surrounding white space
  /// allowed. Too large a magnitude does not parse; too small a one reads as zero.
  static std::optional<float> ParseFloat(std::string_view text);
  /// "true", "false", "1" or "0"; surrounding white space allowed.
  static std::optional<bool> ParseBool(std::string_view text);
  static void AppendInt(std::string& out, int value);
  /// The shortest text that reads back to the same float ("1", "0.5", "1E+20", "INF", "NaN").
  static void AppendFloat(std::string& out, float value);

  /// `text` with every invalid UTF-8 sequence replaced by U+FFFD.
  static std::string SanitizeUtf8(std::string_view text);
  static bool IsValidUtf8(std::string_view text);

 private:
  static bool Parse(std::string_view text, std::string_view rootElement, pugi::xml_document& doc,
                    pugi::xml_node& root, std::string& error);
  static void Log(std::string_view line);
  static void LogDeserializationFailure(std::string_view message);
  static void LogReadFailure(std::string_view message, std::string_view cause);
  static bool IsNil(pugi::xml_node node);
  static void BeginDocument(std::string& out, std::string_view rootElement);
  static void AppendEscapedText(std::string& out, std::string_view text);
  static void AppendEscapedAttribute(std::string& out, std::string_view text);
  static void AppendIndent(std::string& out, int depth);

  template <class U>
  friend struct XmlValue;
  friend struct XmlRecordReader;
  friend struct XmlRecordWriter;
};

// ------------------------------------------------------------------------------------------------
// Implementation: visitors that the records' XmlFields drive.

namespace xml_detail {

/// Accepts every call a record's XmlFields makes; only used to recognise records.
struct Probe {
  template <class F>
  void Attribute(std::string_view, F&) {}
  template <class F>
  void Element(std::string_view, F&) {}
  template <class F>
  void List(std::string_view, std::string_view, F&) {}
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace xml_detail

/// Reading and writing of one value type; the fields of records use these.
template <class U>
struct XmlValue;

template <>
struct XmlValue<int> {
  static bool Read(std::string_view text, int& v) {
    auto r = XMLHelper::ParseInt(text);
    if (r) v = *r;
    return r.has_value();
  }
  static bool Write(std::string& out, int v) {
    XMLHelper::AppendInt(out, v);
    return true;
  }
};

template <>
struct XmlValue<float> {
  static bool Read(std::string_view text, float& v) {
    auto r = XMLHelper::ParseFloat(text);
    if (r) v = *r;
    return r.has_value();
  }
  static bool Write(std::string& out, float v) {
    XMLHelper::AppendFloat(out, v);
    return true;
  }
};

template <>
struct XmlValue<bool> {
  static bool Read(std::string_view text, bool& v) {
    auto r = XMLHelper::ParseBool(text);
    if (r) v = *r;
    return r.has_value();
  }
  static bool Write(std::string& out, bool v) {
    out += v ? "true" : "false";
    return true;
  }
};

template <>
struct XmlValue<std::string> {
  static bool Read(std::string_view text, std::string& v) {
    v.assign(text);
    return true;
  }
  static bool Write(std::string& out, const std::string& v) {
    out += v;
    return true;
  }
};

template <NamedEnum E>
struct XmlValue<E> {
  static bool Read(std::string_view text, E& v) {
    auto r = EnumFromName<E>(text);
    if (r) v = *r;
    return r.has_value();
  }
  static bool Write(std::string& out, E v) {
    const std::string_view name = EnumName(v);
    if (name.empty()) return false;
    out += name;
    return true;
  }
};

template <class U>
concept XmlScalar = requires(std::string_view t, U& u, std::string& out) {
  { XmlValue<U>::Read(t, u) } -> std::same_as<bool>;
};

/// Reads records from a parsed document. The first failure's message is kept.
struct XmlRecordReader {
  std::string error;

  template <XmlRecord T>
  bool ReadRecord(pugi::xml_node node, T& record);

  /// The character data of an element; fails when it holds child elements.
  bool ElementText(pugi::xml_node node, std::string& text);

  template <class F>
  bool ReadElement(pugi::xml_node node, F& field);

  template <class U>
  bool ReadList(pugi::xml_node node, std::string_view itemName, std::vector<U>& list);

  bool Fail(pugi::xml_node node, std::string_view what, std::string_view text) {
    if (error.empty()) {
      error = "Input string '";
      error.append(text).append("' was not in a correct format for ").append(what).append(" (element <");
      error.append(node.name()).append(">, offset ").append(std::to_string(node.offset_debug())).append(").");
    }
    return false;
  }

  /// Matches one attribute against the record's attribute fields.
  struct AttributeMatcher {
    XmlRecordReader& reader;
    pugi::xml_node owner;
    pugi::xml_attribute attribute;
    std::string_view attributeName;
    bool done = false;
    bool ok = true;

    template <class F>
    void Attribute(std::string_view name, F& field) {
      if (done || name != attributeName) return;
      done = true;
      std::string_view text = attribute.value();
      if constexpr (xml_detail::IsOptional<F>::value) {
        using V = typename F::value_type;
        static_assert(std::is_same_v<V, std::string>, "only strings may be absent attributes");
        field.emplace(text);
      } else {
        static_assert(XmlScalar<F>, "attributes hold scalar values");
        if (!XmlValue<F>::Read(text, field)) ok = reader.Fail(owner, attribute.name(), text);
      }
    }
    template <class F>
    void Element(std::string_view, F&) {}
    template <class F>
    void List(std::string_view, std::string_view, F&) {}
  };

  /// Matches one child element against the record's element and list fields.
  struct ElementMatcher {
    XmlRecordReader& reader;
    pugi::xml_node child;
    std::string_view childName;
    bool done = false;
    bool ok = true;

    template <class F>
    void Attribute(std::string_view, F&) {}
    template <class F>
    void Element(std::string_view name, F& field) {
      if (done || name != childName) return;
      done = true;
      ok = reader.ReadElement(child, field);
    }
    template <class U>
    void List(std::string_view name, std::string_view itemName, std::vector<U>& list) {
      if (done || name != childName) return;
      done = true;
      ok = reader.ReadList(child, itemName, list);
    }
    template <class U>
    void List(std::string_view name, std::string_view itemName, std::optional<std::vector<U>>& list) {
      if (done || name != childName) return;
      done = true;
      if (!list) list.emplace();
      ok = reader.ReadList(child, itemName, *list);
    }
  };

  /// An absent list reads as an empty list, also where the record allows no list at all.
  struct ListInitialiser {
    template <class F>
    void Attribute(std::string_view, F&) {}
    template <class F>
    void Element(std::string_view, F&) {}
    template <class U>
    void List(std::string_view, std::string_view, std::vector<U>&) {}
    template <class U>
    void List(std::string_view, std::string_view, std::optional<std::vector<U>>& list) {
      if (!list) list.emplace();
    }
  };
};

template <XmlRecord T>
bool XmlRecordReader::ReadRecord(pugi::xml_node node, T& record) {
  ListInitialiser init;
  T::XmlFields(init, record);
  for (pugi::xml_attribute a : node.attributes()) {
    AttributeMatcher m{*this, node, a, a.name()};
    T::XmlFields(m, record);
    if (!m.ok) return false;
  }
  for (pugi::xml_node c : node.children()) {
    if (c.type() != pugi::node_element) continue;
    ElementMatcher m{*this, c, c.name()};
    T::XmlFields(m, record);
    if (!m.ok) return false;
  }
  return true;
}

template <class F>
bool XmlRecordReader::ReadElement(pugi::xml_node node, F& field) {
  if constexpr (xml_detail::IsOptional<F>::value) {
    if (XMLHelper::IsNil(node)) {
      field.reset();
      return true;
    }
    field.emplace();
    return ReadElement(node, *field);
  } else if constexpr (XmlRecord<F>) {
    field = F{};
    return ReadRecord(node, field);
  } else {
    static_assert(XmlScalar<F>, "an element holds a scalar, a record or an optional of either");
    // Nearly every value is one run of character data, read in place.
    pugi::xml_node first = node.first_child();
    if (!first) return XmlValue<F>::Read(std::string_view(), field) || Fail(node, node.name(), {});
    if (!first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
      const std::string_view text = first.value();
      return XmlValue<F>::Read(text, field) || Fail(node, node.name(), text);
    }
    std::string text;
    if (!ElementText(node, text)) return false;
    if (!XmlValue<F>::Read(text, field)) return Fail(node, node.name(), text);
    return true;
  }
}

template <class U>
bool XmlRecordReader::ReadList(pugi::xml_node node, std::string_view itemName, std::vector<U>& list) {
  for (pugi::xml_node c : node.children()) {
    if (c.type() != pugi::node_element || itemName != c.name()) continue;
    // A nil entry has no value a list of plain records could hold; it is left out.
    if (XMLHelper::IsNil(c)) continue;
    U item{};
    if (!ReadElement(c, item)) return false;
    list.push_back(std::move(item));
  }
  return true;
}

/// Writes records as indented elements.
struct XmlRecordWriter {
  std::string& out;
  bool ok = true;

  template <XmlRecord T>
  void WriteRecord(std::string_view name, const T& record, int depth);

  template <class F>
  void WriteElement(std::string_view name, const F& field, int depth) {
    if constexpr (xml_detail::IsOptional<F>::value) {
      if (field) WriteElement(name, *field, depth);
    } else if constexpr (XmlRecord<F>) {
      WriteRecord(name, field, depth);
    } else {
      static_assert(XmlScalar<F>, "an element holds a scalar, a record or an optional of either");
      XMLHelper::AppendIndent(out, depth);
      out += '<';
      out += name;
      std::string text;
      if (!XmlValue<F>::Write(text, field)) {
        ok = false;
        return;
      }
      if (text.empty()) {
        out += " />";
        return;
      }
      out += '>';
      XMLHelper::AppendEscapedText(out, text);
      out += "</";
      out += name;
      out += '>';
    }
  }

  template <class U>
  void WriteList(std::string_view name, std::string_view itemName, const std::vector<U>& list, int depth) {
    XMLHelper::AppendIndent(out, depth);
    out += '<';
    out += name;
    if (list.empty()) {
      out += " />";
      return;
    }
    out += '>';
    for (const U& item : list) WriteElement(itemName, item, depth + 1);
    XMLHelper::AppendIndent(out, depth);
    out += "</";
    out += name;
    out += '>';
  }

  struct AttributeWriter {
    XmlRecordWriter& writer;
    template <class F>
    void Attribute(std::string_view name, const F& field) {
      std::string text;
      if constexpr (xml_detail::IsOptional<F>::value) {
        if (!field) return;
        text = *field;
      } else if (!XmlValue<F>::Write(text, field)) {
        writer.ok = false;
        return;
      }
      writer.out += ' ';
      writer.out += name;
      writer.out += "=\"";
      XMLHelper::AppendEscapedAttribute(writer.out, text);
      writer.out += '"';
    }
    template <class F>
    void Element(std::string_view, const F&) {}
    template <class F>
    void List(std::string_view, std::string_view, const F&) {}
  };

  struct ElementWriter {
    XmlRecordWriter& writer;
    int depth;
    bool opened = false;

    void Open() {
      if (!opened) writer.out += '>';
      opened = true;
    }
    template <class F>
    void Attribute(std::string_view, const F&) {}
    template <class F>
    void Element(std::string_view name, const F& field) {
      if constexpr (xml_detail::IsOptional<F>::value) {
        if (!field) return;
      }
      Open();
      writer.WriteElement(name, field, depth);
    }
    template <class U>
    void List(std::string_view name, std::string_view itemName, const std::vector<U>& list) {
      Open();
      writer.WriteList(name, itemName, list, depth);
    }
    template <class U>
    void List(std::string_view name, std::string_view itemName, const std::optional<std::vector<U>>& list) {
      if (!list) return;
      Open();
      writer.WriteList(name, itemName, *list, depth);
    }
  };

  /// Attributes and children of a record whose start tag is open ("<Name" written).
  template <XmlRecord T>
  void WriteBody(std::string_view name, const T& record, int depth) {
    AttributeWriter a{*this};
    T::XmlFields(a, record);
    ElementWriter e{*this, depth + 1};
    T::XmlFields(e, record);
    if (!e.opened) {
      out += " />";
      return;
    }
    XMLHelper::AppendIndent(out, depth);
    out += "</";
    out += name;
    out += '>';
  }
};

template <XmlRecord T>
void XmlRecordWriter::WriteRecord(std::string_view name, const T& record, int depth) {
  XMLHelper::AppendIndent(out, depth);
  out += '<';
  out += name;
  WriteBody(name, record, depth);
}

template <XmlRecord T>
std::optional<T> XMLHelper::FromXml(std::string_view xml, std::string_view rootElement) {
  if (rootElement.empty()) {
    Log("XMLHelper: Null or empty Root Element string is invalid.");
    return std::nullopt;
  }
  pugi::xml_document doc;
  pugi::xml_node root;
  std::string error;
  if (!Parse(xml, rootElement, doc, root, error)) return std::nullopt;
  // A root marked nil stands for no record at all.
  if (IsNil(root)) return std::nullopt;
  T record{};
  XmlRecordReader reader;
  if (!reader.ReadRecord(root, record)) {
    LogDeserializationFailure(reader.error);
    return std::nullopt;
  }
  return record;
}

template <XmlRecord T>
std::optional<std::string> XMLHelper::ToXml(const T& record, std::string_view rootElement) {
  std::string out;
  out.reserve(1024);
  BeginDocument(out, rootElement);
  XmlRecordWriter w{out};
  w.WriteBody(rootElement, record, 0);
  if (!w.ok) return std::nullopt;
  return out;
}

}  // namespace common
