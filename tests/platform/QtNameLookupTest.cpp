// The program's resolver waits under the wait cursor; the test program's
// resolver is the table of names, emptied for every test.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <optional>
#include <string>

#include "platform/NameLookup.h"
#include "platform/ui/QtNameLookup.h"
#include "support/AppFixture.h"
#include "support/NameTable.h"
#include "ui_helpers/ParamWriters.h"

namespace {

class QtNameLookupTest : public testsupport::AppFixture {};

// Notes the cursor shown while it answers.
struct CursorWitness : platform::NameLookup {
  std::optional<Qt::CursorShape> shape;
  std::optional<std::uint32_t> LookupIpv4(const std::string&) override {
    if (const QCursor* cursor = QGuiApplication::overrideCursor()) shape = cursor->shape();
    return 0x0A000001;
  }
};

TEST_F(QtNameLookupTest, TheLookUpRunsUnderTheWaitCursor) {
  CursorWitness inner;
  platform::QtNameLookup lookup(&inner);
  EXPECT_EQ(lookup.LookupIpv4("pbx.example.org"), 0x0A000001u);
  EXPECT_EQ(inner.shape, Qt::WaitCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // restored
}

TEST_F(QtNameLookupTest, TestsResolveOnlyTheNamesTheyAdd) {
  EXPECT_EQ(platform::CurrentNameLookup(), &testsupport::TestNames());
  EXPECT_EQ(ResolveHostName("localhost"), std::nullopt);
  testsupport::TestNames().Add("pbx.example.org", 0xC0A80001);
  EXPECT_EQ(ResolveHostName("pbx.example.org"), 0xC0A80001u);
  EXPECT_EQ(testsupport::TestNames().Asked(), (std::vector<std::string>{"localhost", "pbx.example.org"}));
}

TEST_F(QtNameLookupTest, EveryTestStartsWithAnEmptyTable) {
  // Whatever an earlier test added is gone.
  testsupport::TestNames().Add("left.example.org", 1);
  testsupport::ResetProgramState();
  EXPECT_EQ(ResolveHostName("left.example.org"), std::nullopt);
  EXPECT_EQ(ResolveHostName("pbx.example.org"), std::nullopt);
}

}  // namespace
