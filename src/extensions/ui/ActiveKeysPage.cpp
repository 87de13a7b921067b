/*
 * Keeps one shared page pointer, returned by reference so callers can set it.
 */
#include "extensions/ui/ActiveKeysPage.h"

platform::PropertyPage*& ActiveKeysPage() {
  static platform::PropertyPage* page = nullptr;
  return page;
}
