// The rule sets that qmdata checks, in this order: one line each. A line
//   QMDATA_RULE_SET(AddFloorRules)
// stands for a function `void qmdata::AddFloorRules(RuleBook& book)`, defined in a
// rules_*.cpp file of its own (which includes this header), that adds its rules to
// book.files and book.trees.
#pragma once

#include "tools/qmdata/rules.h"

#define QMDATA_RULE_SETS(QMDATA_RULE_SET) \
  QMDATA_RULE_SET(AddTableFileRules)      \
  QMDATA_RULE_SET(AddTableLinkRules)      \
  QMDATA_RULE_SET(AddTableReferenceRules) \
  QMDATA_RULE_SET(AddWordRules)           \
  QMDATA_RULE_SET(AddEndingRules)

namespace qmdata {

#define QMDATA_DECLARE_RULE_SET(name) void name(RuleBook& book);
QMDATA_RULE_SETS(QMDATA_DECLARE_RULE_SET)
#undef QMDATA_DECLARE_RULE_SET

}  // namespace qmdata
