#pragma once
// The configuration document: a single-byte (Windows-1252) text that the
// companion print program lays out and prints. Line 1 is the user-interface
// language (9 or 16), line 2 the number of sections; then each chosen section
// in a fixed order: its title line, its heading line and its rows, every
// row already in fixed-width columns. Every line after the first begins with
// CR LF; the document does not end with a line break.
//
// The sections list the tables of the configuration image in their order of
// the moment; the caller puts each table into its default order first.
#include <cstdint>
#include <string>
#include <string_view>

class CConfigImage;

namespace document {

// The sections, as the bits of the "Pabx print" setting, in document order.
enum DocumentSection : std::uint8_t {
  kSectionExtensions = 0x01,
  kSectionGroups = 0x02,
  kSectionTrunkNumbers = 0x04,
  kSectionRoutes = 0x08,
  kSectionNumberingPlan = 0x10,
  kSectionPublicDirectory = 0x20,
  kSectionProgrammableKeys = 0x40,
};
inline constexpr DocumentSection kDocumentSections[] = {
    kSectionExtensions,     kSectionGroups,          kSectionTrunkNumbers,    kSectionRoutes,
    kSectionNumberingPlan,  kSectionPublicDirectory, kSectionProgrammableKeys,
};
inline constexpr std::uint8_t kAllDocumentSections = 0x7F;

// The number of sections chosen in the mask (0..7).
int SectionCount(std::uint8_t sections);

// Lines 1 and 2.
void WriteDocumentHead(std::string& out, int uiLanguage, std::uint8_t sections);

// One section. `profileLevel` decides whether restricted numbering-plan
// entries are listed (above 1); `printExtension` is the extension whose keys
// are listed (0: every extension with programmable keys). The document is
// written from the records as they stand: neither a record nor an item is
// changed.
void WriteSection(std::string& out, const CConfigImage& image, DocumentSection section, int profileLevel,
                  std::uint16_t printExtension);

// The single sections.
void WriteExtensions(std::string& out, const CConfigImage& image);
void WriteGroups(std::string& out, const CConfigImage& image);
void WriteTrunkNumbers(std::string& out, const CConfigImage& image);
void WriteRoutes(std::string& out, const CConfigImage& image);
void WriteNumberingPlan(std::string& out, const CConfigImage& image, int profileLevel);
void WritePublicDirectory(std::string& out, const CConfigImage& image);
void WriteProgrammableKeys(std::string& out, const CConfigImage& image, std::uint16_t printExtension);

// The file name of the document of a system name (Windows-1252): at most 100
// characters of the name, each blank and each character unsafe in a file
// name ("/", "\", ":", "*", "?", quotes, "<", ">", "|", control characters)
// replaced by "_", "Untitled" for an empty name; then ".txt". UTF-8.
std::string DocumentFileName(std::string_view systemName);

}  // namespace document
