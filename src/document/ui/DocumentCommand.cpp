#include "document/ui/DocumentCommand.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "document/DocumentWriter.h"
#include "document/ui/SelPrnDt.h"
#include "extensions/ui/ExtensionRows.h"
#include "extensions/ui/ExtensionTable.h"
#include "extensions/ui/ExtensionViews.h"
#include "extensions/ui/ExtensionCompare.h"
#include "groups/ui/GroupViews.h"
#include "platform/IdleWork.h"
#include "platform/Prompts.h"
#include "platform/Programs.h"
#include "platform/Texts.h"
#include "platform/ui/ReportList.h"
#include "kit/NexaloApp.h"
#include "kit/Tab.h"
#include "kit/TableModule.h"
#include "kit/ViewHooks.h"
#include "kit/ViewModeMenus.h"
#include "image/ConfigImage.h"
#include "platform/ui/WaitCursor.h"
#include "system/ui/NumberingPlanTable.h"
#include "system/ui/PublicDirTable.h"
#include "trunks/ui/RouteTable.h"
#include "trunks/ui/TrunkNumberViews.h"
#include "ui_helpers/LangTexts.h"

namespace {

constexpr const char* kPrintProgram = "Tavorel";
constexpr unsigned kPrintProgramMissing = 1353;
// The default sort column of the extension list's default view.
constexpr int kExtensionDefaultColumn = 4;

// Sorts a table's list for the document and puts the table's own order back
// when it goes.
template <class Table>
class SortedForDocument {
 public:
  template <class Sort>
  SortedForDocument(Table& table, Sort&& sort) : table_(table) {
    table_.SortRecords([&](auto& records) {
      before_.assign(records.begin(), records.end());
      sort(records);
    });
  }
  ~SortedForDocument() {
    table_.SortRecords([this](auto& records) {
      using Record = typename std::remove_reference_t<decltype(records)>::value_type;
      records.clear();
      for (const void* record : before_) records.push_back(static_cast<Record>(record));
    });
  }
  SortedForDocument(const SortedForDocument&) = delete;
  SortedForDocument& operator=(const SortedForDocument&) = delete;

 private:
  Table& table_;
  std::vector<const void*> before_;
};

// Writes one section with its table in the list's default order (the default
// view, sorted by its default column, ascending), then puts the table's own
// order back.
void WriteOrderedSection(std::string& out, document::DocumentSection section) {
  CConfigImage& image = TheConfigImage();
  const CNexaloApp& app = theApp();
  auto write = [&] { document::WriteSection(out, image, section, app.ProfileLevel, app.PrintExtension); };
  switch (section) {
    case document::kSectionExtensions:
    case document::kSectionProgrammableKeys: {
      SortedForDocument sorted(image.extensions, [](auto& records) {
        SortExtensions(records, EV_DEFAULT, kExtensionDefaultColumn, true, CurrentRowContext());
      });
      write();
      break;
    }
    case document::kSectionGroups: {
      SortedForDocument sorted(image.groups, [](auto& records) { SortGroups(records, GV_DEFAULT, 3, true); });
      write();
      break;
    }
    case document::kSectionTrunkNumbers: {
      TrunkRowContext ctx;
      ctx.view = TNV_NAME;  // the default view (32784)
      ctx.company = app.CurrentCompany();
      SortedForDocument sorted(image.trunkNumbers, [&ctx](auto& records) { SortTrunkNumbers(records, ctx, 1, true); });
      write();
      break;
    }
    case document::kSectionRoutes: {
      SortedForDocument sorted(image.routes, [](auto& records) {
        std::stable_sort(records.begin(), records.end(),
                         [](const auto* a, const auto* b) { return CompareRoutes(*a, *b, 1) < 0; });
      });
      write();
      break;
    }
    case document::kSectionNumberingPlan: {
      SortedForDocument sorted(image.numberingPlan, [](auto& entries) { SortNumberingEntries(entries, 1, true); });
      write();
      break;
    }
    case document::kSectionPublicDirectory: {
      SortedForDocument sorted(image.publicDir, [](auto& entries) { SortPublicDirEntries(entries, 1, true); });
      write();
      break;
    }
  }
}

// After the export the extension list shows its default view again, sorted
// by its default column, with the marks of the extension family.
void ResetExtensionList() {
  if (!IsTablesPaneVisible()) return;
  theApp().TableFamily = TK_EXTENSIONS;
  if (CTab* tab = TheTab()) {
    TableSortState& state = tab->SortState(TK_EXTENSIONS, 0);
    state.sort.column = kExtensionDefaultColumn;
    state.sort.direction = platform::kSortAscending;
  }
  if (CExtensionTable* table = ConfigExtensionTable()) table->OnCommand(kViewDefault);
  UncheckTableMenus(true);
  CheckFamilyMenuItem();
}

bool WriteDocumentFile(const QString& path, const std::string& text) {
  // Written beside the target and renamed over it: a failed write leaves no
  // half document.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace

std::string DocumentFolder() {
  const QFileInfo current(QDir::currentPath());
  if (current.isDir() && current.isWritable()) return current.absoluteFilePath().toStdString();
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) documents = QDir::homePath();
  QDir().mkpath(documents);
  return documents.toStdString();
}

std::string PrintProgramPath() {
  return QDir(QCoreApplication::applicationDirPath()).filePath(kPrintProgram).toStdString();
}

std::string BuildConfigurationDocument() {
  const CNexaloApp& app = theApp();
  std::string out;
  document::WriteDocumentHead(out, static_cast<int>(app.UiLanguage()), app.PrintSections);
  for (document::DocumentSection section : document::kDocumentSections)
    if (app.PrintSections & section) WriteOrderedSection(out, section);
  return out;
}

void OnDocumentConfiguration() {
  {
    const platform::LinkFreeWindowScope choice;  // a document needs no link
    CSelPrnDt dialog(QApplication::activeWindow());
    if (dialog.DoModal() != platform::IDOK) return;
  }
  QString path;
  {
    const platform::WaitCursor wait;
    const std::string name = document::DocumentFileName(TheConfigImage().system.Record().name.Bytes());
    path = QDir(QString::fromStdString(DocumentFolder())).filePath(QString::fromStdString(name));
    // A file that cannot be written ends the command without a word.
    if (!WriteDocumentFile(path, BuildConfigurationDocument())) return;
  }
  ResetExtensionList();
  const platform::StartResult started = platform::StartDetachedProgram(PrintProgramPath(), {path.toStdString()});
  if (started == platform::StartResult::Missing) {
    // The user learns where the document is, to print it another way.
    platform::ShowPrompt(LoadLangString(kPrintProgramMissing) + "\n\n" + path.toStdString(), kAppCaption,
                         platform::MB_OK);
  }
}
