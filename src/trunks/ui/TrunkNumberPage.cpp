/*
 * Finds trunk numbers by key in the configuration image and hands the pages' keys to their base.
 */
#include "trunks/ui/TrunkNumberPage.h"

#include <utility>

#include "image/ConfigImage.h"

const CTrunkNumber* FindTrunkNumberRecord(std::uint16_t key) { return TheConfigImage().trunkNumbers.FindByKey(key); }

CTrunkNumberPage::CTrunkNumberPage(std::vector<std::uint16_t> keys, QWidget* parent)
    : CRecordPageOf(std::move(keys), parent) {}
