// The program's resolver waits under the wait cursor; the test program's
// resolver is the table of names, emptied for every test.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <optional>
#include <string>
#include <vector>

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

// Notes the names it is asked.
struct AskedWitness : platform::NameLookup {
  std::vector<std::string> asked;
  std::optional<std::uint32_t> LookupIpv4(const std::string& name) override {
    asked.push_back(name);
    return 0x0A000002;
  }
};

// A name comes as typed; the system's resolver takes an international name
// in its ASCII form, and an ASCII name as it stands.
TEST_F(QtNameLookupTest, AnInternationalNameIsAskedInTheFormTheResolverTakes) {
  AskedWitness inner;
  platform::QtNameLookup lookup(&inner);
  for (const char* name : {"gw.köln.de", "gw.łódź.pl", "Pbx_1.Example.org"}) EXPECT_TRUE(lookup.LookupIpv4(name));
  EXPECT_EQ(inner.asked, (std::vector<std::string>{"gw.xn--kln-sna.de", "gw.xn--d-uga0v4h.pl", "Pbx_1.Example.org"}));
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
