#pragma once
// An erase that stops part way (a refused delete the user stopped at, or a
// PBX still announcing) has deleted some of its record's items already. The
// record is then built again from the items still stored at its id, so that
// the lists show what the data memory and the PBX hold: the fields whose
// items went are empty, and a record with nothing left is no longer listed.
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "store/ParamSetters.h"

// Forgets the record (forget), then applies to the image every item stored
// at id whose token is of one of the classes. Returns false, as the stopped
// erase does.
bool RebuildFromStoredItems(std::uint16_t id, std::initializer_list<ItemClass> classes,
                            const std::function<void()>& forget);
