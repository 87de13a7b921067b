#include "ip/ui/NetNodes.h"

#include <string>
#include <unordered_map>

#include "image/ConfigImage.h"
#include "platform/ListViewStates.h"
#include "ui_helpers/ValueFormat.h"
#include "kit/ViewHooks.h"
#include "kit/TableModule.h"
#include "platform/Messages.h"
#include "rules/NodeDeletions.h"
#include "store/ParamSetters.h"
#include "ui_helpers/LangTexts.h"
#include "ui_helpers/ui/LangTextCtrls.h"

namespace {

constexpr unsigned kNodesTitleId = 864;       // Nodes list
constexpr unsigned kNodesExitId = 136;        // Exit
constexpr unsigned kNodesEraseQuestion = 871; // Are you sure you want to erase the following nodes?
// Node, IP address, Register server.
constexpr platform::ColumnDesc kNodesColumns[] = {{127, 60, 0}, {582, 235, 1}, {597, 145, 1}};

CNetworkNodeRecords& LearnedNodes() { return TheConfigImage().networkNodes; }

int NodeKey(const CNetNodeRec& node) { return node.id; }

// The learned nodes in the order the list shows them (its sort kept in
// ListViewStates for the run); the node table keeps its own order. Column 0
// node id, 1 address list as the list shows it (without regard to case), 2
// register server as an unsigned number.
std::vector<const CNetNodeRec*> ShownNodes() {
  const ListViewState* view = ListViewStates().State(ListView::LearnedNodes, 0);
  const std::vector<const CNetNodeRec*> nodes = LearnedNodes().LearnedNodes();
  const int column = view ? view->sort.column : 0;
  // Each node's address text once, not once per comparison.
  std::unordered_map<const CNetNodeRec*, std::string> texts;
  if (column == 1)
    for (const CNetNodeRec* node : nodes) texts.emplace(node, node->FormatAddressList());
  return ShownOrder(nodes, view, NodeKey, [column, &texts](const CNetNodeRec& a, const CNetNodeRec& b) {
    switch (column) {
      case 1: return CompareTextNoCase(texts.at(&a), texts.at(&b));
      case 2: return a.registerServer < b.registerServer ? -1 : a.registerServer > b.registerServer ? 1 : 0;
      default: return static_cast<int>(a.id) - static_cast<int>(b.id);
    }
  });
}

}  // namespace

CNetNodes::CNetNodes(QWidget* parent)
    : platform::Dialog(parent),
      // Only Erase: the nodes are the PBX's to add and change.
      list_(*this, *this, {std::begin(kNodesColumns), std::end(kNodesColumns)}, RecordListButtons::EraseOnly) {
  AddButtonRow({{platform::IDCANCEL, LoadLangString(kNodesExitId)}}, platform::IDCANCEL);
}

void CNetNodes::OnInitDialog() {
  SetTitleFromId(this, kNodesTitleId);
  list_.Prepare();
  list_.Refill({});
  list_.SelectRow(0);
  list_.UpdateButtons();
}

void CNetNodes::FillRows(platform::ReportList& list) {
  for (const CNetNodeRec* node : ShownNodes())
    list.AddRow({QString::number(node->GetNumber()), QString::fromStdString(node->FormatAddressList()),
                 QString::fromStdString(node->FormatRegisterServer())},
                node->id);
}

std::optional<ListSort> CNetNodes::CurrentSort() const {
  const ListViewState* view = ListViewStates().State(ListView::LearnedNodes, 0);
  return view ? view->sort : ListSort{};
}

void CNetNodes::SortRecords(const ListSort& sort) {
  ListViewStates().SetSort(ListView::LearnedNodes, 0, sort, ShownKeys(ShownNodes(), NodeKey));
}

bool CNetNodes::ConfirmErase() { return YesNoBoxId(kNodesEraseQuestion, false); }

bool CNetNodes::DeleteRecord(std::int64_t key) {
  const auto id = static_cast<std::uint16_t>(key);
  NodeObjectsRemoved removed;
  const bool dependants = DeleteNodeObjects({id}, removed);
  removedExtensions_ = removedExtensions_ || removed.extensions > 0;
  removedTrunkLines_ = removedTrunkLines_ || removed.trunkLines > 0;
  // The node's own items (class 0x3A), then its record.
  if (!dependants || !DeleteParamsOfIds(&id, 1, 0x3A00, 0xFF00) || !LearnedNodes().DeleteRecord(id)) {
    writeFailed_ = true;
    return false;
  }
  return true;
}

bool CNetNodes::AfterErase(const std::vector<std::int64_t>& /*erased*/) {
  // The tree loses the erased extensions and trunk lines.
  if (removedExtensions_ || removedTrunkLines_) platform::PostMessageTo(TreeMessageTarget(), platform::WM_REBUILD_TREE, 0, 0);
  if (removedExtensions_) platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_EXTENSIONS, 0);
  if (removedTrunkLines_) platform::PostMessageTo(TreeMessageTarget(), platform::WM_REFRESH_TABLE, TK_TRUNK_LINES, 0);
  return true;
}
