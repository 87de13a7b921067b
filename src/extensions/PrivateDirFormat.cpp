#include "extensions/PrivateDirFormat.h"

#include "system/NumberingPlan.h"

std::string PrivateDirPrefix() { return FeatureCodeDefault(kPrivateDirServiceCode); }
