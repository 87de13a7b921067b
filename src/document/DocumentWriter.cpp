/*
 * Builds the configuration document by appending to one string owned by the caller: a head with
 * the language and the section count, then titled sections read from the configuration image.
 * WriteSection picks the section's writer, which sets its columns, writes title and heading, and
 * then adds a row per record it shows. WriteExtensions is the one writer that puts no empty line
 * before its title, so it belongs first. Program texts are converted to Windows-1252 before they
 * are padded, because the column widths count bytes.
 */
#include "document/DocumentWriter.h"

#include <bit>
#include <vector>

#include "document/DocumentRows.h"
#include "document/KeyTables.h"
#include "extensions/ExtensionKind.h"
#include "ip/IpPhoneModels.h"
#include "extensions/KeyInfo.h"
#include "extensions/KeyLayout.h"
#include "groups/CallGroup.h"
#include "platform/Encoding.h"
#include "platform/PbxText.h"
#include "platform/Texts.h"
#include "image/ConfigImage.h"
#include "system/PortLabel.h"
#include "rules/DestLabels.h"
#include "rules/RecordTexts.h"
#include "ui_helpers/ValueFormat.h"
#include "ui_helpers/ValueLists.h"

namespace document {

namespace {

constexpr unsigned kExtensionsTitle = 117;
constexpr unsigned kGroupsTitle = 124;
constexpr unsigned kTrunkNumbersTitle = 490;
constexpr unsigned kRoutesTitle = 537;
constexpr unsigned kNumberingPlanTitle = 331;
constexpr unsigned kPublicDirectoryTitle = 458;
constexpr unsigned kKeysTitle = 120;
constexpr unsigned kExtWord = 405;  // Ext.

constexpr std::size_t kKeyHeadingMax = 100;
constexpr std::size_t kFileNameMax = 100;

DocColumn Right(int width) { return {width, true, false}; }
DocColumn Left(int width) { return {width, false, false}; }
DocColumn LeftCut(int width) { return {width, false, true}; }

// A UTF-8 text of the program (a type name, a list text) as document text.
std::string Doc(const std::string& utf8) { return platform::Utf8ToCp1252Lossy(utf8); }

// The title line: the first section of the document stands right under
// line 2, every other one after an empty line.
void WriteTitle(std::string& out, unsigned titleId, bool first) {
  out += kLineBreak;
  if (!first) out += kLineBreak;
  out += ".";
  out += DocText(titleId);
}

std::vector<std::string> Headings(std::initializer_list<unsigned> ids) {
  std::vector<std::string> texts;
  for (unsigned id : ids) texts.push_back(DocText(id));
  return texts;
}

void WriteExtensionRow(std::string& out, const std::vector<DocColumn>& columns, const CExtension& ext) {
  // The cells follow the column order set in WriteExtensions. Both branches below add exactly
  // three more, which makes seven.
  std::vector<std::string> cells{ext.number, ext.name.Bytes(), FormatPortLabel(ext.port.card, ext.port.port),
                                 ExtensionKindText(ext)};
  if (ext.HasIpPhone()) {
    cells.push_back(FormatIpText(ext.ipAddress));
    cells.push_back(Doc(platform::LoadText(IpPhoneTypeNameId(ext.model))));
    // An IP phone without a MAC shows a dash, like the IP cells of an extension that has no such
    // phone.
    cells.push_back(ext.mac.empty() ? "-" : ext.mac.Bytes());
  } else {
    cells.insert(cells.end(), {"-", "-", "-"});
  }
  out += FormatRow(columns, cells);
}

// The key rows of one table: each key cell is the key's line ("F<n>= ...").
void WriteKeyRows(std::string& out, const std::vector<KeyRow>& rows, int cells, const CKeyInfo& info,
                  int firstKey, const CExtension& ext) {
  // Every column is cut to 20 bytes, so a long key line cannot shift its neighbours. Join drops
  // texts beyond `cells` columns.
  const std::vector<DocColumn> columns(static_cast<std::size_t>(cells), LeftCut(20));
  for (const KeyRow& row : rows) {
    std::vector<std::string> texts;
    // A negative key marks a cell that stands for no key and prints its own text, which may be a
    // caption or blank.
    for (const KeyCell& cell : row)
      texts.push_back(cell.key >= 0 ? FormatKeyLine(cell.key, firstKey - 1, cell.secondSet, info, &ext) : cell.text);
    out += FormatRow(columns, texts);
  }
}

// The heading of an extension's keys: "Ext.", its label and its phone model
// (or soft-phone tag).
std::string KeyHeading(const CExtension& ext, const IpPhoneModelInfo* model) {
  // Without a model the text in brackets is whatever GetSoftPhoneTag puts here; if it puts
  // nothing, the heading ends in "()".
  std::string phone;
  if (model)
    phone = Doc(platform::LoadText(IpPhoneTypeNameId(ext.model)));
  else
    ext.GetSoftPhoneTag(phone);
  std::string text = DocText(kExtWord) + " " + ext.GetLabel().Bytes() + " (" + phone + ")";
  // The cut at 100 bytes keeps the heading within the 137-byte column it is printed in.
  if (text.size() > kKeyHeadingMax) text.resize(kKeyHeadingMax);
  return text;
}

}  // namespace

// Bits outside the known sections are masked off first, so they cannot raise the count: three
// known bits plus a stray one still give 3.
int SectionCount(std::uint8_t sections) { return std::popcount(static_cast<unsigned>(sections & kAllDocumentSections)); }

// Language 2 with three sections gives "2", CR LF, "3". No line break follows, because each
// section title brings its own.
void WriteDocumentHead(std::string& out, int uiLanguage, std::uint8_t sections) {
  out += std::to_string(uiLanguage);
  out += kLineBreak;
  out += std::to_string(SectionCount(sections));
}

// Only the numbering plan uses `profileLevel`, and only the programmable keys use
// `printExtension`. A value matching no case adds nothing.
void WriteSection(std::string& out, const CConfigImage& image, DocumentSection section, int profileLevel,
                  std::uint16_t printExtension) {
  switch (section) {
    case kSectionExtensions: WriteExtensions(out, image); break;
    case kSectionGroups: WriteGroups(out, image); break;
    case kSectionTrunkNumbers: WriteTrunkNumbers(out, image); break;
    case kSectionRoutes: WriteRoutes(out, image); break;
    case kSectionNumberingPlan: WriteNumberingPlan(out, image, profileLevel); break;
    case kSectionPublicDirectory: WritePublicDirectory(out, image); break;
    case kSectionProgrammableKeys: WriteProgrammableKeys(out, image, printExtension); break;
  }
}

void WriteExtensions(std::string& out, const CConfigImage& image) {
  // Columns, heading ids and the cells of WriteExtensionRow must keep the same order and number.
  // Nothing checks this: a missing cell simply prints as blanks.
  const std::vector<DocColumn> columns{Right(6), Left(15), Left(12), Left(10), Left(15), Left(20), Left(12)};
  WriteTitle(out, kExtensionsTitle, true);
  out += FormatHeading(columns, Headings({131, 132, 130, 133, 582, 726, 1233}));
  // Every extension without an IP phone, then every one with one; none on a
  // service port.
  for (bool withPhone : {false, true})
    for (const auto& ext : image.extensions.Records())
      if (!ext->onServicePort && ext->HasIpPhone() == withPhone) WriteExtensionRow(out, columns, *ext);
}

void WriteGroups(std::string& out, const CConfigImage& image) {
  const std::vector<DocColumn> columns{Right(6), Left(15), Left(12), LeftCut(85)};
  // The heading has its own columns because the last one is cut in the rows but not here, so a
  // long translated heading is printed whole.
  const std::vector<DocColumn> headingColumns{Right(6), Left(15), Left(12), Left(85)};
  WriteTitle(out, kGroupsTitle, false);
  out += FormatHeading(headingColumns, Headings({131, 132, 133, 125}));
  for (const auto& group : image.groups.Records()) {
    // Members are stored as extension keys. A key that finds no extension is left out of the list,
    // and the joined labels are cut at 85 bytes.
    std::vector<std::string> members;
    for (std::uint16_t key : group->members)
      if (const CExtension* ext = image.extensions.FindByKey(key)) members.push_back(ext->GetLabel().Bytes());
    out += FormatRow(columns, {group->number, group->name.Bytes(), Doc(GroupTypeText(group->type)), JoinList(members, true)});
  }
}

void WriteTrunkNumbers(std::string& out, const CConfigImage& image) {
  const std::vector<DocColumn> columns{Right(32), Left(32), LeftCut(55)};
  WriteTitle(out, kTrunkNumbersTitle, false);
  out += FormatHeading(columns, Headings({131, 132, 491}));
  for (const auto& tn : image.trunkNumbers.Records())
    out += FormatRow(columns, {tn->number, tn->name.Bytes(), FormatTrunkLineList(tn->lines)});
}

void WriteRoutes(std::string& out, const CConfigImage& image) {
  // Only the trunk line list is cut; a route type longer than 12 bytes widens its row instead of
  // losing text.
  const std::vector<DocColumn> columns{Right(5), Left(12), LeftCut(100)};
  WriteTitle(out, kRoutesTitle, false);
  out += FormatHeading(columns, Headings({129, 133, 491}));
  for (const auto& route : image.routes.Records())
    out += FormatRow(columns, {std::to_string(route->GetNumber()), Doc(route->FormatType()),
                               FormatTrunkLineList(route->trunkLines)});
}

// At profile level 1 or below, restricted entries are dropped with no row in their place; from
// level 2 on they are listed like the others.
void WriteNumberingPlan(std::string& out, const CConfigImage& image, int profileLevel) {
  const std::vector<DocColumn> columns{Left(10), Left(40)};
  WriteTitle(out, kNumberingPlanTitle, false);
  out += FormatHeading(columns, Headings({382, 383}));
  for (const CNumberingEntry* record : image.numberingPlan.View()) {
    const CNumberingEntry& entry = *record;
    // Restricted services are shown to the Administrator and above only.
    if (entry.IsRestricted() && profileLevel <= 1) continue;
    out += FormatRow(columns, {entry.digits, Doc(entry.name)});
  }
}

void WritePublicDirectory(std::string& out, const CConfigImage& image) {
  const std::vector<DocColumn> columns{Right(7), Left(32), Right(32)};
  WriteTitle(out, kPublicDirectoryTitle, false);
  out += FormatHeading(columns, Headings({461, 132, 131}));
  for (const auto& entry : image.publicDir.Records())
    out += FormatRow(columns, {image.publicDir.FormatEntry(*entry), entry->name.Bytes(), entry->number});
}

// With `printExtension` 0 every extension that has programmable keys is written; any other value
// limits the section to the extension with that key. The title is written even when no extension
// qualifies.
void WriteProgrammableKeys(std::string& out, const CConfigImage& image, std::uint16_t printExtension) {
  WriteTitle(out, kKeysTitle, false);
  const std::vector<DocColumn> headingColumns{Left(137)};
  for (const auto& record : image.extensions.Records()) {
    // The record holds the key layout its phone's model gives.
    const CExtension& ext = *record;
    if (!HasProgrammableKeys(ext)) continue;
    if (printExtension != 0 && ext.key != printExtension) continue;
    // The parameters and key info are worked out once per extension and shared by both tables
    // below, so the phone's keys and the exporter's keys are numbered from the same first key.
    const KeyTableParams params = KeyTableParamsOf(ext);
    const CKeyInfo info = MakeKeyInfo(ext);

    out += FormatHeading(headingColumns, {KeyHeading(ext, params.model)});
    WriteKeyRows(out, KeysTableRows(params), 3, info, params.firstKey, ext);
    const DssExporter exporter = DssExporterOf(ext);
    // The phone's own table has three cells to a row, while here the exporter decides the number.
    WriteKeyRows(out, DssRows(exporter, params), DssCellCount(exporter), info, params.firstKey, ext);
  }
}

std::string DocumentFileName(std::string_view systemName) {
  // The cut comes before the conversion to UI text: the name is still single-byte here, so 100
  // bytes cannot split a character. A shorter name is taken whole.
  std::string name(systemName.substr(0, kFileNameMax));
  for (char& c : name) {
    // Read as unsigned, because where char is signed the accented letters from 0x80 up would be
    // negative and pass for control characters below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    // Each character that Windows forbids in file names, and each blank, becomes one underscore:
    // "Office: A/B" gives "Office__A_B.txt".
    switch (c) {
      case ' ': case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        c = '_';
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) c = '_';
        break;
    }
  }
  // Replacement keeps the length, so only a name that was empty from the start gets here; one made
  // of blanks becomes underscores.
  if (name.empty()) name = "Untitled";
  return PbxText::Held(name).ToUi() + ".txt";
}

}  // namespace document
