// The XML mapping shared by the three data files: reading by the mapping rules, the value forms,
// the failures that reject a whole document, the encodings, and the exact form of the writer.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/helpers/XMLHelper.h"

namespace sample {

// The tests declare a small family of records, pass it through XMLHelper and compare the outcome
// with fixed values or text. Item and Box name their fields once, in XmlFields, and that one list
// serves reading and writing, so the order of its calls is the order of the written elements.
// FromXml answers with an optional, and a document that is rejected gives an empty one. The
// reading tests go from mapping to value forms, failures and encodings. The writing tests check
// the exact text, then a round trip. The last test leaves documents aside and calls AppendFloat
// and ParseFloat directly.
enum class Shade : int { Light = 0, Dark = 1, DeepBlue = 2 };

// A small family of records with a field of every kind the data files use.
struct Item {
  int id = 0;
  // Optional, so that an absent label and an empty one stay apart: an empty string is written as
  // an empty Label element, while nullopt leaves no element.
  std::optional<std::string> Label;
  std::vector<int> Refs;

  // Self is a template parameter of its own, so the same list can take a const record as well as
  // one that is being filled.
  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Attribute("id", r.id);
    v.Element("Label", r.Label);
    // The first name is the element round the list, the second that of each entry. Children with
    // another name are passed over.
    v.List("Refs", "Ref", r.Refs);
  }
};

struct Box {
  std::optional<std::string> tag;
  std::optional<std::string> Name;
  // A default other than zero lets a test tell a field that was never read from one that was read
  // as 0.
  int Count = 7;
  float Size = 0.0f;
  bool Open = false;
  Shade Colour = Shade::Light;
  std::vector<Item> Items;
  std::optional<Item> Spare;
  // Absent and empty differ only when writing: nullopt leaves no element, an empty list gives an
  // empty Extra element. Reading gives an empty list in both cases, so nullopt does not survive a
  // round trip.
  std::optional<std::vector<Item>> Extra;

  template <class V, class Self>
  static void XmlFields(V& v, Self& r) {
    v.Attribute("tag", r.tag);
    v.Element("Name", r.Name);
    v.Element("Count", r.Count);
    v.Element("Size", r.Size);
    v.Element("Open", r.Open);
    v.Element("Colour", r.Colour);
    v.List("Items", "Item", r.Items);
    v.Element("Spare", r.Spare);
    v.List("Extra", "Item", r.Extra);
  }
};

}  // namespace sample

// The specialisation has to come before the first code that instantiates the mapping for Shade, so
// it stands above the tests.
template <>
struct common::EnumNames<sample::Shade> {
  // The position in the table is the value of the enumerator, DeepBlue being 2. A new enumerator
  // needs its name at the matching place.
  static constexpr std::array<std::string_view, 3> names{"Light", "Dark", "DeepBlue"};
};

namespace {

using common::XMLHelper;
using sample::Box;
using sample::Item;
using sample::Shade;

// Adds only a bare root, so tests that need a declaration, a root attribute or a namespace write
// the whole document themselves.
std::optional<Box> ReadBox(const std::string& body) { return XMLHelper::FromXml<Box>("<Box>" + body + "</Box>", "Box"); }

TEST(XmlRead, FieldsInAnyOrderUnknownSkippedAbsentKeepDefaults) {
  const auto a = XMLHelper::FromXml<Box>(
      "<?xml version=\"1.0\"?>\n<Box tag=\"t\" other=\"x\">"
      "<Items><Item id=\"2\"><Refs><Ref>4</Ref><Junk>9</Junk><Ref> 5 </Ref></Refs></Item><Stray/></Items>"
      "<Unknown><Count>99</Count></Unknown><Open>true</Open><Name>Crate</Name><Colour>DeepBlue</Colour>"
      "</Box>",
      "Box");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->tag, "t");
  EXPECT_EQ(a->Name, "Crate");
  EXPECT_EQ(a->Count, 7) << "an absent field keeps its default; an unknown element's children are not read";
  EXPECT_TRUE(a->Open);
  EXPECT_EQ(a->Colour, Shade::DeepBlue);
  ASSERT_EQ(a->Items.size(), 1u);
  EXPECT_EQ(a->Items[0].id, 2);
  EXPECT_FALSE(a->Items[0].Label.has_value());
  // Junk is skipped by its name, and the blanks round 5 are trimmed before it is parsed, which
  // leaves 4 and 5.
  EXPECT_EQ(a->Items[0].Refs, (std::vector<int>{4, 5}));
  EXPECT_FALSE(a->Spare.has_value());
  ASSERT_TRUE(a->Extra.has_value()) << "an absent list reads as an empty list";
  EXPECT_TRUE(a->Extra->empty());

  // The same fields in another order give the same record.
  const auto b = XMLHelper::FromXml<Box>(
      "<Box tag=\"t\"><Colour>DeepBlue</Colour><Name>Crate</Name><Open>true</Open>"
      "<Items><Item id=\"2\"><Refs><Ref>4</Ref><Ref>5</Ref></Refs></Item></Items></Box>",
      "Box");
  ASSERT_TRUE(b);
  // Box has no equality operator, so the records are compared by their written form. The second
  // document has no unknown parts, so this also shows that those leave no trace in the first.
  EXPECT_EQ(XMLHelper::ToXml(*a, "Box"), XMLHelper::ToXml(*b, "Box"));
}

TEST(XmlRead, EmptyElementsAndNilMarkers) {
  const auto box = ReadBox("<Name/><Spare/><Items></Items>");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->Name, "") << "an empty element is an empty string, not an absent one";
  ASSERT_TRUE(box->Spare.has_value()) << "an empty record element is a record with defaults";
  EXPECT_EQ(box->Spare->id, 0);

  // The marker is known by its namespace and not by its prefix: it is bound to i here and to xsi
  // below. Both \"true\" and \"1\" switch it on.
  const auto nil = XMLHelper::FromXml<Box>(
      "<Box xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><Name i:nil=\"true\" /><Spare i:nil=\"1\"/></Box>", "Box");
  ASSERT_TRUE(nil);
  EXPECT_FALSE(nil->Name.has_value());
  EXPECT_FALSE(nil->Spare.has_value());

  // A root marked nil stands for no record.
  EXPECT_FALSE(XMLHelper::FromXml<Box>("<Box xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\"/>", "Box"));
  // A nil attribute of some other namespace means nothing.
  EXPECT_TRUE(XMLHelper::FromXml<Box>("<Box xmlns:q=\"urn:q\" q:nil=\"true\"/>", "Box"));
}

struct ValueCase {
  const char* field;
  const char* text;
  // Whether the whole document is accepted, since one bad value rejects all of it.
  bool parses;
};

TEST(XmlRead, ValueFormsOfXmlSchema) {
  // Numbers and booleans may have white space round them, enum names may not. An int past either
  // limit fails, as 2147483648 does. A float too large fails (1e39), but one too small is accepted
  // (1e-50) and becomes zero.
  const ValueCase cases[] = {
      {"Count", "42", true},          {"Count", " \t-17\n", true},    {"Count", "+5", true},
      {"Count", "2147483647", true},  {"Count", "-2147483648", true}, {"Count", "2147483648", false},
      {"Count", "1.0", false},        {"Count", "", false},           {"Count", "1 2", false},
      {"Count", "0x10", false},       {"Size", "1", true},            {"Size", ".5", true},
      {"Size", "5.", true},           {"Size", "-1.5E-3", true},      {"Size", "+2e+2", true},
      {"Size", " INF ", true},        {"Size", "-INF", true},         {"Size", "NaN", true},
      {"Size", "1e-50", true},        {"Size", "inf", false},         {"Size", "Infinity", false},
      {"Size", "1e39", false},        {"Size", "1,5", false},         {"Size", "0x1p3", false},
      {"Size", ".", false},           {"Size", "1e", false},          {"Open", "true", true},
      {"Open", "0", true},            {"Open", " 1 ", true},          {"Open", "True", false},
      {"Open", "yes", false},         {"Colour", "Dark", true},       {"Colour", "1", false},
      {"Colour", "dark", false},      {"Colour", " Dark", false},
  };
  for (const ValueCase& c : cases) {
    // The text goes into the document unescaped, so a case must not contain markup characters.
    const std::string f = c.field;
    const auto box = ReadBox("<" + f + ">" + c.text + "</" + f + ">");
    EXPECT_EQ(box.has_value(), c.parses) << f << " = \"" << c.text << "\"";
  }
  EXPECT_EQ(ReadBox("<Count> -17 </Count>")->Count, -17);
  EXPECT_EQ(ReadBox("<Size>-1.5E-3</Size>")->Size, -1.5e-3f);
  // Negative zero equals zero in a comparison, so the sign bit is looked at instead.
  EXPECT_TRUE(std::signbit(ReadBox("<Size>-1e-50</Size>")->Size)) << "underflow keeps the sign of zero";
  EXPECT_TRUE(std::isnan(ReadBox("<Size>NaN</Size>")->Size));
  EXPECT_TRUE(ReadBox("<Open>0</Open>").has_value() && !ReadBox("<Open>0</Open>")->Open);

  // Attributes take the same forms, and a bad one fails the document too.
  EXPECT_EQ(ReadBox("<Items><Item id=\" 12 \"/></Items>")->Items.at(0).id, 12);
  EXPECT_FALSE(ReadBox("<Items><Item id=\"twelve\"/></Items>"));
}

TEST(XmlRead, DocumentsThatFail) {
  // Two groups: documents with the wrong shape or root, where case and namespace count as well,
  // and documents with a bad value. The last two entries put that value deep inside a record and a
  // list, to show that the failure reaches the top.
  const char* bad[] = {
      "",
      "<Box>",
      "<Box><Name>a</Box>",
      "<box/>",
      "<Other/>",
      "<Box/><Box/>",
      "<Box xmlns=\"urn:elsewhere\"/>",
      "<Box><Count>1<b/></Count></Box>",
      "<Box><Spare><Refs><Ref>x</Ref></Refs></Spare></Box>",
      "<Box><Items><Item><Refs><Ref>1.5</Ref></Refs></Item></Items></Box>",
  };
  for (const char* doc : bad) EXPECT_FALSE(XMLHelper::FromXml<Box>(doc, "Box")) << doc;
  EXPECT_FALSE(XMLHelper::FromXml<Box>("<Box/>", "")) << "the root element name is required";
  // The length is given because a plain literal would end at the zero byte: 5 characters, the zero
  // and 6 more make 12.
  EXPECT_FALSE(XMLHelper::FromXml<Box>(std::string("<Box>\0</Box>", 12), "Box"));
}

TEST(XmlRead, BytesAreUtf8WhateverTheDeclarationSays) {
  const std::string name = "Caf\xC3\xA9 \xE4\xB8\xAD";  // "Café 中"
  const std::string body = "<Box><Name>" + name + "</Name></Box>";
  // The writer itself puts encoding=\"utf-16\" at the head of a byte string, so a reader that
  // obeyed the declaration could not read the writer's own output.
  for (const char* decl : {"<?xml version=\"1.0\" encoding=\"utf-16\"?>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", ""}) {
    const auto box = XMLHelper::FromXml<Box>(std::string(decl) + body, "Box");
    ASSERT_TRUE(box) << decl;
    EXPECT_EQ(box->Name, name) << decl;
  }
  // A byte-order mark decides instead.
  EXPECT_EQ(XMLHelper::FromXml<Box>("\xEF\xBB\xBF" + body, "Box")->Name, name);
  // The little-endian UTF-16 mark. Each ASCII character then follows as its own byte and a zero,
  // so A becomes 41 00.
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("<Box><Name>Ab</Name></Box>")) {
    utf16 += c;
    utf16 += '\0';
  }
  EXPECT_EQ(XMLHelper::FromXml<Box>(utf16, "Box")->Name, "Ab");
  // Bytes that are not UTF-8 become replacement characters instead of passing through.
  EXPECT_EQ(XMLHelper::FromXml<Box>("<Box><Name>a\xFF" "b\xC3</Name></Box>", "Box")->Name, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(XmlWrite, ExactFormOfTheWritingRules) {
  Box box;
  box.tag = "a\"&<";
  box.Name = "x < y & z";
  box.Count = -3;
  box.Size = 0.1f;
  box.Open = true;
  box.Colour = Shade::DeepBlue;
  // The first item has an empty label and the second none, so the expected text shows an empty
  // Label element in one and nothing in the other.
  box.Items = {Item{1, std::string(), {}}, Item{2, std::nullopt, {7, 8}}};
  box.Extra = std::vector<Item>{};
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n"
      "<Box xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "tag=\"a&quot;&amp;&lt;\">\r\n"
      "  <Name>x &lt; y &amp; z</Name>\r\n"
      "  <Count>-3</Count>\r\n"
      "  <Size>0.1</Size>\r\n"
      "  <Open>true</Open>\r\n"
      "  <Colour>DeepBlue</Colour>\r\n"
      "  <Items>\r\n"
      "    <Item id=\"1\">\r\n"
      "      <Label />\r\n"
      "      <Refs />\r\n"
      "    </Item>\r\n"
      "    <Item id=\"2\">\r\n"
      "      <Refs>\r\n"
      "        <Ref>7</Ref>\r\n"
      "        <Ref>8</Ref>\r\n"
      "      </Refs>\r\n"
      "    </Item>\r\n"
      "  </Items>\r\n"
      "  <Extra />\r\n"
      "</Box>";
  // ToXml gives an optional, so a failed write compares unequal here too.
  EXPECT_EQ(XMLHelper::ToXml(box, "Box"), expected);

  // Absent strings, records and lists leave no element; nothing at all gives an empty root.
  Box empty;
  // Replaces the default of 7, which would otherwise be written.
  empty.Count = 0;
  empty.Colour = Shade::Light;
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n<Box xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";
  EXPECT_EQ(XMLHelper::ToXml(empty, "Box"),
            head + "\r\n  <Count>0</Count>\r\n  <Size>0</Size>\r\n  <Open>false</Open>\r\n  <Colour>Light</Colour>\r\n  <Items />\r\n</Box>");

  // A value without a written form makes no document.
  Box odd;
  odd.Colour = static_cast<Shade>(9);
  EXPECT_FALSE(XMLHelper::ToXml(odd, "Box"));
}

TEST(XmlWrite, StringsReadBackExactly) {
  // An XML parser turns CR LF and a lone CR into LF, and tabs and line breaks in attributes into
  // spaces, unless they are written as character references. The bell is not a legal XML 1.0
  // character at all.
  const std::string awkward[] = {"line\r\nbreaks\rand\n", "tab\there", "  padded  ", "]]> & <tags>", "bell\x07", "\"quoted\" 'too'",
                                 "\xE4\xB8\xAD\xE6\x96\x87"};
  for (const std::string& s : awkward) {
    Box box;
    // The same string goes through an attribute and an element, because the two have different
    // rules for white space.
    box.tag = s;
    box.Name = s;
    const auto xml = XMLHelper::ToXml(box, "Box");
    ASSERT_TRUE(xml);
    const auto back = XMLHelper::FromXml<Box>(*xml, "Box");
    ASSERT_TRUE(back) << *xml;
    EXPECT_EQ(back->Name, s);
    EXPECT_EQ(back->tag, s);
  }
}

TEST(XmlValues, FloatsAreWrittenInTheShortestFormThatReadsBack) {
  const std::pair<float, const char*> known[] = {
      {1.0f, "1"},     {0.5f, "0.5"},   {-0.0f, "-0"},  {0.1f, "0.1"},     {1e20f, "1E+20"},
      {1e-5f, "1E-05"}, {123456.7f, "123456.7"}, {std::numeric_limits<float>::infinity(), "INF"},
      {-std::numeric_limits<float>::infinity(), "-INF"}, {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& [value, text] : known) {
    std::string out;
    XMLHelper::AppendFloat(out, value);
    EXPECT_EQ(out, text);
  }
  // Every finite float reads back to the same bits.
  std::mt19937 gen(20240601u);
  // Drawing bit patterns instead of values reaches very small and very large exponents, denormals
  // and both signs alike.
  std::uniform_int_distribution<std::uint32_t> bits;
  int checked = 0;
  while (checked < 20000) {
    const float f = std::bit_cast<float>(bits(gen));
    // Infinities and NaNs are skipped without being counted, so 20000 finite values are really
    // checked.
    if (!std::isfinite(f)) continue;
    std::string out;
    XMLHelper::AppendFloat(out, f);
    const auto back = XMLHelper::ParseFloat(out);
    ASSERT_TRUE(back) << out;
    // Comparing bits also catches a lost sign on zero, which comparing floats would let through.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(f)) << out;
    ++checked;
  }
}

}  // namespace
