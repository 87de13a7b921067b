#pragma once
// The system types of the equipment definitions: the system record's type is
// one of them.
constexpr int kSystemTypeCount = 15;
