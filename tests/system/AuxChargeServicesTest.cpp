// The auxiliary charge services: the records and their item (no Qt needed
// there), and the page of the "Charges documentation" sheet that the System
// node opens, with its service dialog: proposals, refusals, the item
// written, the modify that deletes and rewrites, sorts and the erase.
#include <gtest/gtest.h>

#include <QHeaderView>

#include "../ddi_lcr/LcrDialogFixture.h"
#include "kit/RecordSheet.h"
#include "platform/ui/PropertySheet.h"
#include "image/ConfigImage.h"
#include "system/ui/AddAuxil.h"
#include "system/ui/ModAdAux.h"

namespace {

using platform::IDCANCEL;
using platform::IDOK;
using platform::IDYES;
using Texts = std::vector<std::string>;

// Services 00 Taxi (1,50), 01 Bar (no cost), 03 Fax (0,00 stored as "0").
std::vector<testsupport::ConfigItem> ServiceItems() {
  auto items = lcrtest::LcrDialogItems();
  testsupport::ConfigBuilder b;
  b.Text(0x2E01, 0x0100, "96\x7fTaxi").Text(0x2E01, 0x0101, "\x7f" "Bar").Text(0x2E01, 0x0103, "0\x7f" "Fax");
  items.insert(items.end(), b.Items().begin(), b.Items().end());
  return items;
}

class AuxChargeServicesTest : public lcrtest::LcrDialogFixture {
 protected:
  std::vector<testsupport::ConfigItem> Items() const override { return ServiceItems(); }
  // Opens the "Charges documentation" leaf; `drive` works its services page.
  int OnPage(const std::function<void(CAddAuxil&)>& drive) {
    bool ran = false;
    const int result = RunHooked<CRecordSheet>(
        [&](CRecordSheet& sheet) {
          ran = true;
          // The services are the sheet's last page, after the call-record pages.
          ASSERT_TRUE(sheet.SetActivePage(sheet.PageCount() - 1));
          auto* page = dynamic_cast<CAddAuxil*>(sheet.ActivePage());
          ASSERT_NE(page, nullptr);
          drive(*page);
        },
        [&] { OpenSystemLeaf(2); });
    EXPECT_TRUE(ran);
    return result;
  }
  static void Type(CModAdAux& d, const char* code, const char* name, bool cost, const char* units, const char* cents) {
    d.SetItemText(CModAdAux::kCodeEdit, code);
    d.SetItemText(CModAdAux::kNameEdit, name);
    if ((d.IsButtonChecked(CModAdAux::kCostCheck) == platform::BST_CHECKED) != cost)
      d.PressButton(CModAdAux::kCostCheck);
    d.SetItemText(CModAdAux::kUnitsEdit, units);
    d.SetItemText(CModAdAux::kCentsEdit, cents);
  }
};

TEST_F(AuxChargeServicesTest, TheSystemNodeShowsTheSheetWithTheServices) {
  EXPECT_EQ(Leaves(TK_SYSTEM), (Texts{"Parameters", "Options", "Charges documentation", "Network", "Speed dial",
                                      "Automatic selection", "Phoneboxes", "Error messages"}));
  Texts codes, names, costs;
  OnPage([&](CAddAuxil& page) {
    codes = Rows(page.List(), 0);
    names = Rows(page.List(), 1);
    costs = Rows(page.List(), 2);
    EXPECT_EQ(page.List()->SelectedData(), std::vector<std::int64_t>{0x0100});
  });
  EXPECT_EQ(codes, (Texts{"00", "01", "03"}));
  EXPECT_EQ(names, (Texts{"Taxi", "Bar", "Fax"}));
  EXPECT_EQ(costs, (Texts{"1,50", "", ""}));
}

TEST_F(AuxChargeServicesTest, ANewServiceIsProposedCheckedAndWritten) {
  testsupport::FakeLink link;
  Texts proposals;
  OnPage([&](CAddAuxil& page) {
    Nested<CModAdAux>([&] { page.PressButton(CRecordListBody::kAddButton); }, [&](CModAdAux& d) {
      proposals.push_back(d.GetItemText(CModAdAux::kCodeEdit));
      EXPECT_FALSE(d.IsControlEnabled(CModAdAux::kUnitsEdit));
      const struct {
        const char *code, *name, *units, *cents, *message;
      } refusals[] = {
          {"1", "Taxi", "", "", "Id already used!"},
          {"5", "Tax\x7fi", "", "", "Character not allowed:"},
          {"5", "Taxi", "655", "36", "Invalid number!"},
      };
      for (const auto& r : refusals) {
        Type(d, r.code, r.name, true, r.units, r.cents);
        Prompts().Expect(IDOK, r.message);
        d.PressButton(IDOK);
      }
      Type(d, "5", "Taxi", true, "1", "5");
      Prompts().Expect(IDOK, "New service auxiliary charges created:\nCode = 5\nService = Taxi\n");
      d.PressButton(IDOK);
      proposals.push_back(d.GetItemText(CModAdAux::kCodeEdit));
      Type(d, "7", "Max", true, "655", "35");
      Prompts().Expect(IDOK, "created");
      d.PressButton(IDOK);
      d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(Rows(page.List(), 0), (Texts{"00", "01", "03", "05", "07"}));
    EXPECT_EQ(Rows(page.List(), 2)[3], "1,50");
  });
  EXPECT_EQ(proposals, (Texts{"02", "02"}));
  EXPECT_EQ(Requests(link), (Texts{"w2e01/0105=96|Taxi|", "w2e01/0107=ffff|Max|"}));
  EXPECT_TRUE(Prompts().AllAnswered());
}

// A modify writes the service over its item (the code cannot change): a
// refused write the user stops at keeps the service as it was, listed and
// stored.
TEST_F(AuxChargeServicesTest, AModifyOpensWithItsCostAndWritesOverTheItem) {
  {
    testsupport::FakeLink link;
    OnPage([&](CAddAuxil& page) {
      page.List()->SelectRowsWithData({0x0100});
      Nested<CModAdAux>([&] { page.PressButton(CRecordListBody::kModifyButton); }, [&](CModAdAux& d) {
        EXPECT_FALSE(d.IsControlEnabled(CModAdAux::kCodeEdit));
        EXPECT_TRUE(d.IsControlEnabled(CModAdAux::kUnitsEdit));
        EXPECT_EQ(d.GetItemText(CModAdAux::kCentsEdit), "50");
        d.SetItemText(CModAdAux::kNameEdit, "Cab");
        d.PressButton(IDOK);
      });
    });
    EXPECT_EQ(Requests(link), (Texts{"w2e01/0100=96|Cab|"}));
  }
  testsupport::FakeLink link;
  link.acks = {AckResult::NotAcknowledged};
  Prompts().Expect(IDYES, "stop");
  OnPage([&](CAddAuxil& page) {
    page.List()->SelectRowsWithData({0x0100});
    Nested<CModAdAux>([&] { page.PressButton(CRecordListBody::kModifyButton); }, [&](CModAdAux& d) {
      d.SetItemText(CModAdAux::kNameEdit, "Limo");
      d.PressButton(IDOK);
    });
  });
  EXPECT_TRUE(Prompts().AllAnswered());
  EXPECT_EQ(testsupport::StoredFields(0x2E01, 0x0100), "96|Cab|");
  const CAuxChargeService* service = TheConfigImage().auxCharges.FindByKey(0x0100);
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->name.Bytes(), "Cab");
}

TEST_F(AuxChargeServicesTest, SortingByCostPutsNoCostWithZero) {
  // The sorts order the rows only: the table keeps the services as loaded.
  const auto loaded = [] {
    std::vector<int> ids;
    for (const auto& s : TheConfigImage().auxCharges.Records()) ids.push_back(s->id);
    return ids;
  };
  const std::vector<int> before = loaded();
  Texts byCost, reversed, reopened;
  OnPage([&](CAddAuxil& page) {
    emit page.List()->header()->sectionClicked(2);
    byCost = Rows(page.List(), 1);
    EXPECT_EQ(loaded(), before);
    emit page.List()->header()->sectionClicked(2);
    reversed = Rows(page.List(), 1);
    EXPECT_EQ(loaded(), before);
  });
  EXPECT_EQ(byCost, (Texts{"Bar", "Fax", "Taxi"}));  // no cost and 0,00 both count 0, in their order
  EXPECT_EQ(reversed, (Texts{"Taxi", "Bar", "Fax"}));
  OnPage([&](CAddAuxil& page) { reopened = Rows(page.List(), 1); });
  EXPECT_EQ(reopened, reversed);  // opened again, the list keeps its sort
}

TEST_F(AuxChargeServicesTest, EraseStopsAtTheFirstRefusedDelete) {
  testsupport::RefusingLink link;
  link.token = 0x2E01;
  link.id = 0x0103;
  const int result = OnPage([&](CAddAuxil& page) {
    page.List()->SelectRowsWithData({0x0100, 0x0103});
    Prompts().Expect(IDYES, "erase the selected services");
    Prompts().Expect(IDYES, "stop");
    page.PressButton(CRecordListBody::kEraseButton);
  });
  EXPECT_NE(result, IDOK);
  EXPECT_EQ(Requests(link), Texts{"d2e01/0103"});  // the last selected first; the other untouched
  EXPECT_TRUE(Prompts().AllAnswered());
}

}  // namespace
