// The wait cursor shows for as long as its scope lasts, however the scope is
// left, and nested waits each restore their own.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <optional>
#include <stdexcept>

#include "platform/ui/WaitCursor.h"

namespace {

std::optional<Qt::CursorShape> ShownCursor() {
  if (const QCursor* cursor = QGuiApplication::overrideCursor()) return cursor->shape();
  return std::nullopt;
}

TEST(WaitCursorTest, NestedWaitsStackAndEachRestoresItsOwn) {
  QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));  // a cursor set by someone else
  {
    const platform::WaitCursor outer;
    EXPECT_EQ(ShownCursor(), Qt::WaitCursor);
    std::optional<platform::WaitCursor> held;  // a wait over several events
    held.emplace();
    held.reset();
    EXPECT_EQ(ShownCursor(), Qt::WaitCursor);  // the outer wait still shows
  }
  EXPECT_EQ(ShownCursor(), Qt::CrossCursor);
  QGuiApplication::restoreOverrideCursor();
  EXPECT_EQ(ShownCursor(), std::nullopt);
}

TEST(WaitCursorTest, OneCallRunsUnderItAndGivesItsResult) {
  std::optional<Qt::CursorShape> during;
  const int result = platform::UnderWaitCursor([&] {
    during = ShownCursor();
    return 42;
  });
  EXPECT_EQ(result, 42);
  EXPECT_EQ(during, Qt::WaitCursor);
  EXPECT_EQ(ShownCursor(), std::nullopt);
  // A wait left by an exception restores the cursor all the same.
  EXPECT_THROW(platform::UnderWaitCursor([]() -> bool { throw std::runtime_error("no answer"); }), std::runtime_error);
  EXPECT_EQ(ShownCursor(), std::nullopt);
}

}  // namespace
